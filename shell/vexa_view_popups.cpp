// The property pop-ups of the drawing view: the properties of the marked
// objects (635), the document's default properties (753) and the name of
// a new symbol (632).
#include <algorithm>
#include <cstring>
#include <string>

#include "document/default_object.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/placement_bounds.h"
#include "model/blocks/x_block.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/language_module.h"
#include "model/objects/d_symbol.h"
#include "model/objects/group_membership.h"
#include "model/objects/ref_point_cursor.h"
#include "model/properties/property_frame.h"
#include "model/properties/property_ids.h"
#include "model/properties/text_property.h"
#include "shell/dobj_prop_lb.h"
#include "shell/program_messages.h"
#include "shell/browser_notices.h"
#include "shell/vexa_view.h"

namespace {

constexpr int16_t kBlockRow = 349;

// Rows for every marked object at once: filled from the first object,
// merged with each further one, keeping only the properties all share.
class RowCollector {
 public:
  RowCollector(VexaView& view, PropertyList& rows, ObjectSupervisor* objects)
      : view_(view), rows_(rows), objects_(objects), several_(Vexa::LanguageText(866, "LASTNOSTI")) {}

  void Collect(DObject* object, bool topLevel, bool onlyMarked) {
    if (DBlock* block = object->AsBlock()) {
      for (DObject* member = block->First(); member; member = member->Next()) Collect(member, false, false);
      if (topLevel && onlyMarked) AddBlockRow(*block);
      return;
    }
    const ObjectDescriptor* descriptor = Descriptor(*object);
    if (!descriptor) return;
    if (first_) {
      descriptor->FillPropertyList(rows_, object, PropertyBox::kOwnCopy, &view_);
      caption_ = descriptor->GetTitle();
      first_ = false;
      return;
    }
    if (caption_ != descriptor->GetTitle()) caption_ = several_;
    for (PropertyBox* row = rows_.Head(); row;) {
      PropertyBox* next = row->Next();
      if (const ISPD* use = descriptor->Properties().Find(row->Id()))
        row->Merge(use->ValueIn(object), object);
      else
        rows_.Remove(row, Vexa::RemoveByOwnership);
      row = next;
    }
  }

  // The caption, marked as covering several objects when it names one kind.
  std::string Caption(bool several) const {
    if (caption_.empty()) return several_;
    if (caption_ != several_ && several) return caption_ + " " + Vexa::LanguageText(867, "(več)");
    return caption_;
  }

 private:
  const ObjectDescriptor* Descriptor(const DObject& object) const {
    return objects_ ? objects_->Descriptors().Find(typeid(object)) : nullptr;
  }
  void AddBlockRow(DBlock& block) {
    const ObjectDescriptor* descriptor = Descriptor(block);
    const ISPD* use = descriptor ? descriptor->Properties().Find(kBlockRow) : nullptr;
    if (PropertyBox* row = use ? use->CreateEditor(&block, PropertyBox::kOwnCopy | PropertyBox::kWriteBack, &view_)
                               : nullptr)
      rows_.Append(row);
  }

  VexaView& view_;
  PropertyList& rows_;
  ObjectSupervisor* objects_;
  std::string several_;
  std::string caption_;
  bool first_ = true;
};

}  // namespace

HFONT VexaView::PropertyFont() const { return ConstructingWindow::PropertyFont(); }

void VexaView::ShowPopup(std::unique_ptr<PropertyList> rows, const char* caption, UINT closeMessage) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ScreenToClient(GetHandle(), &cursor);
  openList_ = std::move(rows);
  auto* listBox = new DObjPropLB(openList_.get());
  popup_ = ShowPropertyListBox(this, owl::TRect(cursor.x, cursor.y, cursor.x, cursor.y), caption, listBox,
                               PropertyFont(), closeMessage);
  if (!popup_) openList_.reset();
}

void VexaView::ClosePopup() {
  // The frame deletes itself after posting its closing; one still among
  // the children is taken down before the rows it shows.
  for (owl::TWindow* child : GetChildren())
    if (child == popup_) {
      delete child;
      break;
    }
  popup_ = nullptr;
  openList_.reset();
  defaultsOwner_.reset();
}

void VexaView::CmProperties() {
  if (IsLocked() || marked.IsEmpty() || openList_) return;
  auto rows = std::make_unique<PropertyList>();
  RowCollector collector(*this, *rows, GetSupervisor());
  const bool onlyOne = marked.Count() == 1;
  marked.ForEach([&](DObject* object) { collector.Collect(object, true, onlyOne); });
  const bool several = !onlyOne || marked.Head()->object->AsBlock();
  const std::string caption = collector.Caption(several);
  ShowPopup(std::move(rows), caption.c_str(), UM_PROPPOPUP_CLOSED);
}

namespace {

// Writes the rows the user changed into the object (a block: into its
// members), drawing it out in the background colour and back in the
// selection colour; true when anything was written.
bool ApplyRows(PropertyList& rows, DObject& object, ObjectSupervisor* objects, DrawEnv& env, owl::TColor background,
               owl::TColor selected) {
  bool written = false;
  if (DBlock* block = object.AsBlock()) {
    for (DObject* member = block->First(); member; member = member->Next())
      written |= ApplyRows(rows, *member, objects, env, background, selected);
    block->UpdateFrozen();
    return written;
  }
  const ObjectDescriptor* descriptor = objects ? objects->Descriptors().Find(typeid(object)) : nullptr;
  if (!descriptor) return false;
  bool groupsChanged = false;
  for (PropertyBox* row = rows.Head(); row; row = row->Next()) {
    const ISPD* use = descriptor->Properties().Find(row->Id());
    if (!use || !row->IsModified() || row->IsClear()) continue;
    groupsChanged |= row->Id() == prop::Groups.id;
    env.SetColorOverride(background);
    object.Draw(env);
    row->GetValue(use->ValueIn(&object));
    env.SetColorOverride(selected);
    object.Draw(env);
    written = true;
  }
  // Groups the object left take their values with them.
  if (groupsChanged) DropUnlistedGroupValues(object, descriptor);
  object.UpdateFrozen();
  // Its block's spatial index takes it as new.
  if (DBlock* holder = object.Owner(); written && holder) holder->MemberChanged(&object);
  return written;
}

}  // namespace

LRESULT VexaView::EvPropPopupClosed(WPARAM confirmed, LPARAM) {
  if (!openList_) return 1;
  if (confirmed) {
    const owl::TColor back(BackgroundRGB());
    BackBitmapEnv paint(*this, back);
    bool written = false;
    marked.ForEach([&](DObject* object) {
      written |= ApplyRows(*openList_, *object, GetSupervisor(), paint.Env(), back, selectedColor);
    });
    // The autosave copy must learn of the change too; the blocks were told.
    if (written) doc.SetDirtyShapesTold();
    PictureChanged();
  }
  popup_ = nullptr;
  openList_.reset();
  return 1;
}

void VexaView::CmDefaultProperties() {
  const DefaultObjectPD* descriptor = DefaultObjectDescriptor();
  if (!descriptor || openList_) return;
  // While the rows edit it, the default object finds the drawing through
  // the shown block.
  defaultsOwner_.emplace(doc.defaultObject, shownBlock);
  auto rows = std::make_unique<PropertyList>();
  descriptor->FillPropertyList(*rows, &doc.defaultObject, PropertyBox::kOwnCopy | PropertyBox::kWriteBack, this);
  const std::string caption = Vexa::LanguageText(864, "Privzete lastnosti");
  ShowPopup(std::move(rows), caption.c_str(), UM_DEFAULTSPOPUP_CLOSED);
}

LRESULT VexaView::EvDefaultsPopupClosed(WPARAM confirmed, LPARAM) {
  // The page navigator sends this message as well after a page change; a
  // pop-up still open keeps its rows until it closes itself.
  for (owl::TWindow* child : GetChildren())
    if (popup_ && child == popup_) return 1;
  // The defaults are saved with the drawing: a changed one is a change.
  bool changed = false;
  if (confirmed && openList_)
    for (PropertyBox* row = openList_->Head(); row; row = row->Next()) changed |= row->IsModified();
  if (changed) {
    const PropertyBox* groupsRow = openList_->Find(prop::Groups.id);
    if (groupsRow && groupsRow->IsModified()) DropUnlistedGroupValues(doc.defaultObject, DefaultObjectDescriptor());
    // No object of the drawing moved.
    doc.SetDirtyShapesTold();
  }
  popup_ = nullptr;
  openList_.reset();
  defaultsOwner_.reset();
  return 1;
}

void VexaView::CmMakeSymbol() {
  // One name is asked at a time, and none while a command runs: the
  // marked objects are the command's.
  if (symbolPopupOpen_ || CommandRunning() || IsLocked()) return;
  symbolPopupOpen_ = true;
  symbolName.Clear();
  const std::string label = Vexa::LanguageText(491, "Naziv : ");
  auto* rows = new PropertyList({new StringProperty(1, label.c_str(), &symbolName, 0)});
  const std::string caption = Vexa::LanguageText(851, "Simbol");
  ShowPropertyFrame(this, owl::TRect(200, 200, 200, 200), caption.c_str(), rows, true, PropertyFont(),
                    UM_SYMBOLNAME_CLOSED);
}

LRESULT VexaView::EvSymbolNameClosed(WPARAM confirmed, LPARAM) {
  symbolPopupOpen_ = false;
  // A command started while the name was asked has the marked objects now.
  if (!confirmed || marked.IsEmpty() || !shownBlock || CommandRunning() || IsLocked()) return 0;
  IntXBlockList& own = doc.masterList.EnsureOwnLibrary();
  // An unnamed block would count as a top block, and a second block of a
  // name would lose its symbols to the first when the drawing is read
  // again: both names are refused and asked for again.
  const char* refusal = nullptr;
  if (symbolName.IsEmpty()) {
    refusal = "Simbol mora imeti ime.";
  } else if (own.FindHeldBlock(symbolName.CStr())) {
    refusal = "Simbol s tem imenom že obstaja.";
  }
  if (refusal) {
    MessageBox(refusal, "Napaka", MB_OK | MB_ICONEXCLAMATION);
    CmMakeSymbol();
    return 0;
  }
  // Nested deeper than a drawing may, the symbol would be left out when the
  // drawing is read again.
  int deepest = 0;
  marked.ForEach([&](DObject* object) { deepest = std::max(deepest, NestingOf(*object)); });
  if (deepest + 1 > MaxNesting) {
    MessageBox("Simbol bi bil gnezden pregloboko.", "Napaka", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  XBlock* block = own.NewBlock(symbolName.CStr());
  block->extent = shownBlock->extent;
  marked.ForEach([&](DObject* object) {
    // Other views of the drawing forget it before it changes blocks.
    for (owl::TView* view : doc.GetViewList())
      if (auto* other = dynamic_cast<VexaView*>(view); other && other != this) other->Unmark(object);
    block->Add(object);
  });
  marked.Flush();
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(block);
  // Held at the block's first reference point, or at its origin.
  RefPointCursor handle;
  symbol->position = symbol->base = FindFirstRefPoint(*block, handle) ? handle.point : VPt(0, 0);
  DObject* placed = shownBlock->Add(std::move(symbol));
  if (placed) ApplyDefaults(*placed);
  // The objects changed blocks, which told their spatial indexes.
  doc.SetDirtyShapesTold();
  NotifyObjectsChanged();
  reRender = true;
  Invalidate(true);
  return 1;
}

/*
 * Builds a text object and places it at a point the user picks. The constructor adds an unfinished
 * text to the shown block and opens a pop-up that edits its text and angle. On OK, ParamsClosed
 * starts a point input that writes refPoint. PointMoved redraws the preview, PointReady commits
 * the text, and a cancel ends the command. text_ is the link between these steps: it is never
 * owned here, and it is set to null once the text is committed or dropped.
 */
#include "commands/text_command.h"

#include <cmath>
#include <memory>
#include <typeinfo>

#include "annotation/text/d_text.h"
#include "annotation/text/m_line_property.h"
#include "commands/annotation_defaults.h"
#include "commands/object_constructor.h"
#include "commands/point_server.h"
#include "commands/typed_rows.h"
#include "commands/unfinished_object.h"
#include "model/defaults/defaults_records.h"
#include "model/defaults/text_info.h"
#include "model/document/drawing.h"
#include "model/groups/group_list.h"
#include "model/objects/d_block.h"
#include "model/palette/color_palette.h"
#include "model/properties/property_box.h"
#include "model/vexa_string.h"
#include "platform/owl/dc.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"
#include "shell/vexa_view.h"

namespace {

// New texts join the system group with this id when the drawing has it.
constexpr int32_t kTextSystemGroup = 4;
// The pop-up rows edit copies and write them back on OK only.
constexpr unsigned char kRowFlags = PropertyBox::kOwnCopy | PropertyBox::kWriteBack;

}  // namespace

DEFINE_RESPONSE_TABLE1(DOCTextRefPnt, OverlayCommand)
  EV_MESSAGE(UM_PARAMS_CLOSED, ParamsClosed),
  EV_MESSAGE(UM_PS_ACCEPTED, PointReady),
  EV_MESSAGE(UM_PS_CANCELLED, PointCancelled),
  EV_MESSAGE(UM_PS_MOVED, PointMoved),
END_RESPONSE_TABLE;

// The command quits before anything is made unless there is a shown block and the window answers
// the defaults request with exactly 1.
DOCTextRefPnt::DOCTextRefPnt(CommandOrigin& stencil, CEventHandler* before) : OverlayCommand(stencil, before) {
  void* defaults = nullptr;
  DBlock* block = GetBlock();
  if (!block || ::SendMessage(window->GetHandle(), UM_GETDEFAULTS, Info::TextDefaults,
                              reinterpret_cast<LPARAM>(&defaults)) != 1) {
    Quit();
    return;
  }
  auto made = std::make_unique<DText>();
  window->ApplyDefaults(*made);
  MakeNewText(*made, *static_cast<Info::TextInfo*>(defaults), BlackIndex(window->GetPalette()));
  // The block takes ownership and returns the stored object. text_ is added at once, still not
  // Live, so the pop-up rows can point straight at its fields.
  text_ = static_cast<DText*>(block->Add(std::move(made)));

  const Vexa::String caption(893, "Besedilo");
  const Vexa::String textLabel(908, "Besedilo :");
  const Vexa::String angleLabel(825, "Kot :");
  // These rows write into text_->text and text_->angle only on OK. The angle row refuses an empty
  // entry.
  auto* rows = new PropertyList({new MLineProperty(1, textLabel.CStr(), &text_->text, kRowFlags),
                                 new TypedAngleRow(2, angleLabel.CStr(), &text_->angle)});
  // If the pop-up cannot be shown the command quits. The text already in the block is then left
  // for the destructor's DropText.
  if (!params_.ShowAtCursor(*window, caption.CStr(), rows)) Quit();
}

// After PointReady text_ is null, so a committed text is never touched here.
DOCTextRefPnt::~DOCTextRefPnt() { DropText(); }

LRESULT DOCTextRefPnt::Close() {
  params_.Destroy();
  return OverlayCommand::Close();
}

// The text's own block, which need not be the one shown now.
void DOCTextRefPnt::DropText() {
  // text_ is cleared first, so Build and DrawOverlay, which both return early on null, stop using
  // the text before it is removed or deleted.
  DText* unfinished = text_;
  text_ = nullptr;
  previewDrawable = false;
  DiscardUnfinished(unfinished);
}

void DOCTextRefPnt::Cancel() {
  // The preview is erased while the text still exists, because drawing it reads text_.
  ErasePreview();
  params_.Destroy();
  DropText();
  OverlayCommand::Cancel();
}

// With no text, previewDrawable stays as it was, so nothing is marked for drawing.
void DOCTextRefPnt::Build() {
  if (!text_) return;
  text_->refPoint = refPoint;
  previewDrawable = true;
}

void DOCTextRefPnt::DrawOverlay(owl::TDC& dc) {
  if (!text_) return;
  DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
  text_->Draw(env);
}

bool DOCTextRefPnt::Mine(LPARAM owner) const {
  // Input messages carry their owner in lParam. A message meant for any other handler fails this
  // test and is declined.
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

LRESULT DOCTextRefPnt::ParamsClosed(WPARAM ok, LPARAM opener) {
  // A close reported for some other pop-up is passed on with 0.
  if (!params_.Closed(opener)) return Decline(), 0;
  if (!ok) {
    Quit();
    return 1;
  }
  // The text is placed in the window: the rubber band needs its focus.
  if (window) ::SetFocus(window->GetHandle());
  // The point input writes straight into refPoint and reports back through the UM_PS_* messages in
  // the table above.
  PointServerStencil::Current().CreateServer(this, window, &refPoint, nullptr, nullptr);
  return 1;
}

LRESULT DOCTextRefPnt::PointMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  UpdatePreview();
  return 1;
}

LRESULT DOCTextRefPnt::PointCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  Quit();
  return 1;
}

LRESULT DOCTextRefPnt::PointReady(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  DText* placed = text_;
  if (!placed || !window) {
    Quit();
    return 1;
  }
  ErasePreview();
  // A NaN or infinite coordinate fails this check.
  if (!std::isfinite(refPoint.x) || !std::isfinite(refPoint.y)) {
    // A point far beyond any drawing is not stored: another is asked for.
    PointServerStencil::Current().CreateServer(this, window, &refPoint, nullptr, nullptr);
    return 1;
  }
  placed->refPoint = refPoint;
  // Left in a block the window no longer shows, it goes where it is placed.
  if (DBlock* shown = GetBlock(); shown && placed->Owner() != shown) shown->Add(placed);
  if (Drawing* drawing = placed->GetDrawing()) {
    if (Group* group = drawing->groups.FindSystemGroup(kTextSystemGroup))
      placed->AddToGroup(typeid(DText), group, window->GetSupervisor());
  }
  // Once Live, the text is left alone by DiscardUnfinished, so the destructor can no longer remove
  // it.
  placed->flags |= DObject::Live;
  // The text is drawn with a copy pen onto the back bitmap, so it stays there after the inverted
  // preview is gone. Invalidate then repaints the window.
  if (owl::TBitmap* back = window->GetBackBitmap(); back && placed->IsVisible()) {
    owl::TMemoryDC dc(*back);
    dc.SetROP2(R2_COPYPEN);
    DrawEnv env(window, &dc, &window->coordSystem, DrawMode::Normal);
    placed->Draw(env);
  }
  window->Invalidate(true);
  // Committed, the text is the drawing's.
  text_ = nullptr;
  previewDrawable = false;
  Commit(placed);
  // Commit comes before Finish. LastConstructedObject keeps the new text after text_ has been
  // cleared.
  LastConstructedObject = placed;
  Finish();
  return 1;
}

namespace {

class DOCSTextRefPnt : public DObjectConstructorStencil {
 public:
  DOCSTextRefPnt() : DObjectConstructorStencil(CM_TEXT_REFPOINT, Vexa::String(909, "Referenčna točka").CStr()) {}
  Command* CreateCommand() override { return new DOCTextRefPnt(*this); }
};

}  // namespace

DObjectConstDesc& TextCommandGroup() {
  // A function-local static, built on the first call only. Later calls return the same group and
  // its single stencil.
  static DObjectConstDesc group(Vexa::String(893, "Tekst").CStr(), CM_TEXT_REFPOINT, {new DOCSTextRefPnt});
  return group;
}

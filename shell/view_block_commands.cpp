// The drawing view's block commands: join the marked objects into a block
// (627) and break marked blocks and symbols into their members (628).
#include <optional>
#include <vector>

#include "model/blocks/ext_x_block_list.h"
#include "model/blocks/library_password.h"
#include "model/blocks/x_block.h"
#include "model/catalog/method_ids.h"
#include "model/ini_file.h"
#include "model/objects/d_block.h"
#include "model/objects/d_symbol.h"
#include "platform/owl/dc.h"
#include "shell/browser_notices.h"
#include "shell/editing_lock.h"
#include "shell/vexa_view.h"

namespace {

// The marked objects in marking order, the list itself flushed while they
// all still exist.
std::vector<DObject*> TakeMarked(AutoMarkMarkedObjects& marked) {
  std::vector<DObject*> objects;
  objects.reserve(static_cast<size_t>(marked.Count()));
  marked.ForEach([&](DObject* object) { objects.push_back(object); });
  marked.Flush();
  return objects;
}

}  // namespace

void VexaView::CmJoinIntoBlock() {
  if (!shownBlock || marked.Count() < 2) return;
  auto* block = static_cast<DBlock*>(shownBlock->Add(std::make_unique<DBlock>(shownBlock->GetDrawing())));
  for (DObject* object : TakeMarked(marked)) block->Add(object);
  // The block went in empty: it now reaches as far as its members.
  shownBlock->MemberChanged(block);
  marked.Append(block);
  doc.SetDirtyShapesTold();
  NotifyObjectsChanged();
}

void VexaView::CmBreakBlock() {
  if (!shownBlock || marked.IsEmpty()) return;
  bool breakable = false;
  marked.ForEach([&](DObject* object) {
    if (object != shownBlock && object->Owner() == shownBlock && (object->AsBlock() || dynamic_cast<DSymbol*>(object)))
      breakable = true;
  });
  // A locked drawing is asked for its password before anything is broken.
  if (breakable && !UnlockForEditing(doc, GetHandle())) return;
  // The broken blocks and symbols are freed: no property pop-up on the
  // drawing may keep rows that name them.
  if (breakable)
    for (owl::TView* shown : doc.GetViewList())
      if (auto* other = dynamic_cast<VexaView*>(shown)) other->ClosePopup();
  std::optional<owl::TMemoryDC> memory;
  if (backBitmap_ && !reRender) memory.emplace(*backBitmap_);
  DrawEnv env(this, memory ? &*memory : nullptr, &coordSystem, DrawMode::Normal);
  auto draw = [&](DObject* object) {
    if (memory && object->IsLive() && object->IsVisible()) object->Draw(env);
  };
  const bool intoBlock = Vexa::IniReadInt("Constructing", "BreakSymbolIntoBlock", 1) != 0;
  bool broken = false;
  for (DObject* object : TakeMarked(marked)) {
    if (object == shownBlock || object->Owner() != shownBlock) continue;
    if (auto* symbol = dynamic_cast<DSymbol*>(object)) {
      XBlock* source = symbol->Block();
      if (!source) continue;
      // A block of a protected library is broken up only after its
      // drawing's password was given; otherwise the symbol stays whole.
      if (!UnlockLibraryBlock(*source)) continue;
      VirtCoordSystem placement = symbol->ComposeCoordSystem(coordSystem);
      DBlock* target = shownBlock;
      DObject* previous = symbol;
      if (intoBlock) {
        target = new DBlock(shownBlock->GetDrawing());
        shownBlock->InsertAfter(symbol, target);
        previous = nullptr;
      }
      for (DObject* member = source->First(); member; member = member->Next()) {
        // Deleted members, kept for undo, are not copied.
        if (!member->IsLive() || (member->flags & DObject::NotSaved)) continue;
        DObject* copy = nullptr;
        if (CallMethod(method::Clone, member, &copy) <= 0 || !copy) continue;
        CallMethod(method::Transform, copy, &placement);
        target->InsertAfter(previous, copy);
        previous = copy;
        draw(copy);
      }
      if (target != shownBlock) shownBlock->MemberChanged(target);
      UnmarkEverywhere(doc, symbol);
      shownBlock->Remove(symbol);
      broken = true;
    } else if (auto* block = object->AsBlock()) {
      while (DObject* member = block->First()) {
        shownBlock->Add(member);
        draw(member);
      }
      UnmarkEverywhere(doc, block);
      shownBlock->Remove(block);
      broken = true;
    }
  }
  // Objects that stay as they were lose their selection colour.
  reRender = true;
  Invalidate(true);
  // Marked objects that are neither blocks nor symbols change nothing;
  // every copy, member and block went in and out through the blocks' lists.
  if (broken) {
    doc.SetDirtyShapesTold();
    NotifyObjectsChanged();
  }
}

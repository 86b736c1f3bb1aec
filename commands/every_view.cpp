/*
 * Carries an edit's effects to every window showing the same drawing: a fresh render and dropped
 * selection marks. Each function reaches the drawing through the window's document; when that is
 * not a VexaDoc, only the given window is handled. Blocks are walked recursively, so members of
 * nested blocks leave selections too.
 */
#include "commands/every_view.h"

#include "document/vexa_doc.h"
#include "model/objects/d_block.h"
#include "platform/owl/view.h"
#include "shell/vexa_view.h"

void RenderAgainEverywhere(ConstructingWindow& window) {
  window.reRender = true;
  // A window without a handle only gets the reRender flag; invalidating needs a live handle.
  if (window.GetHandle()) window.Invalidate(true);
  auto* drawing = dynamic_cast<VexaDoc*>(window.document);
  if (!drawing) return;
  for (owl::TView* view : drawing->GetViewList()) {
    auto* other = dynamic_cast<ConstructingWindow*>(view);
    // The given window was handled above, so the loop skips it and views that are not
    // ConstructingWindows.
    if (!other || other == &window) continue;
    other->reRender = true;
    if (other->GetHandle()) other->Invalidate(true);
  }
}

void UnmarkEverywhere(ConstructingWindow& window, DObject& object) {
  auto* drawing = dynamic_cast<VexaDoc*>(window.document);
  if (!drawing) {
    window.Unmark(&object);
  } else {
    VexaView::UnmarkEverywhere(*drawing, &object);
  }
  // Recursion also reaches the members of blocks nested inside this block.
  if (const DBlock* block = object.AsBlock())
    for (DObject* member = block->First(); member; member = member->Next()) UnmarkEverywhere(window, *member);
}

namespace {

void UnmarkWithMembers(DrawingWindow& view, DObject& object) {
  view.Unmark(&object);
  if (const DBlock* block = object.AsBlock())
    for (DObject* member = block->First(); member; member = member->Next()) UnmarkWithMembers(view, *member);
}

}  // namespace

void UnmarkEverywhere(ConstructingWindow& window, const std::vector<DObject*>& objects) {
  // Views without a selection have nothing to unmark: most of them, and
  // the window itself once it let go of its own.
  auto unmark = [&](DrawingWindow& view) {
    if (view.marked.IsEmpty()) return;
    for (DObject* object : objects) UnmarkWithMembers(view, *object);
  };
  auto* drawing = dynamic_cast<VexaDoc*>(window.document);
  // Without a VexaDoc only this window is unmarked. Otherwise the loop unmarks only the views that
  // are VexaViews.
  if (!drawing) return unmark(window);
  for (owl::TView* view : drawing->GetViewList())
    if (auto* other = dynamic_cast<VexaView*>(view)) unmark(*other);
}

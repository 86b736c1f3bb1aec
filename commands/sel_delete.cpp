#include "commands/sel_delete.h"

#include <vector>

#include "commands/every_view.h"
#include "document/constr_doc.h"
#include "model/objects/d_object.h"
#include "shell/browser_notices.h"
#include "shell/constructing_window.h"
#include "shell/wait_for_many.h"

SelDelete::SelDelete(CommandOrigin& stencil, CEventHandler* before) : ConstWinCommand(stencil, before) {
  SetDoneAtOnce();
  if (!window || !window->document || window->marked.IsEmpty()) return;
  const WaitForMany wait(static_cast<size_t>(window->marked.Count()));
  Vexa::List<DeletedObject>& undo = window->document->undoList;
  const int32_t number = undo.Tail() ? undo.Tail()->number + 1 : 0;
  std::vector<DObject*> objects;
  objects.reserve(static_cast<size_t>(window->marked.Count()));
  window->marked.ForEach([&](DObject* object) { objects.push_back(object); });
  window->marked.Flush();
  // Gone from every later picture; no other window keeps them selected (a
  // move there would bring them back).
  for (DObject* object : objects) {
    object->flags = static_cast<uint16_t>((object->flags | DObject::NotSaved) & ~DObject::Live);
    undo.Append(new DeletedObject(object, number));
    UnmarkEverywhere(*window, *object);
  }
  // Every window on the drawing renders its picture again, without them and
  // with what they covered; painting them over first would be lost work.
  RenderAgainEverywhere(*window);
  Commit(nullptr);
  NotifyObjectsChanged();
}

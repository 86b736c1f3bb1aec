#include "commands/sel_delete.h"

#include <vector>

#include "commands/every_view.h"
#include "document/constr_doc.h"
#include "model/objects/d_object.h"
#include "shell/browser_notices.h"
#include "shell/constructing_window.h"

SelDelete::SelDelete(CommandOrigin& stencil, CEventHandler* before) : ConstWinCommand(stencil, before) {
  SetDoneAtOnce();
  if (!window || !window->document || window->marked.IsEmpty()) return;
  Vexa::List<DeletedObject>& undo = window->document->undoList;
  const int32_t number = undo.Tail() ? undo.Tail()->number + 1 : 0;
  std::vector<DObject*> objects;
  objects.reserve(static_cast<size_t>(window->marked.Count()));
  window->marked.ForEach([&](DObject* object) { objects.push_back(object); });
  window->marked.Flush();
  {
    // Painted over in the background, then gone from every later picture;
    // no other window keeps them selected (a move there would bring them
    // back).
    BackBitmapEnv paint(*window, owl::TColor(window->BackgroundRGB()));
    for (DObject* object : objects) {
      object->Draw(paint.Env());
      object->flags = static_cast<uint16_t>((object->flags | DObject::NotSaved) & ~DObject::Live);
      undo.Append(new DeletedObject(object, number));
      UnmarkEverywhere(*window, *object);
    }
  }
  // What the deleted objects covered comes back with the next picture, in
  // every window on the drawing.
  RenderAgainEverywhere(*window);
  Commit(nullptr);
  NotifyObjectsChanged();
}

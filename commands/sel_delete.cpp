#include "commands/sel_delete.h"

#include "document/constr_doc.h"
#include "model/objects/d_object.h"
#include "shell/constructing_window.h"

SelDelete::SelDelete(CommandOrigin& stencil, CEventHandler* before) : ConstWinCommand(stencil, before) {
  SetDoneAtOnce();
  if (!window || !window->document || window->marked.IsEmpty()) return;
  Vexa::List<DeletedObject>& undo = window->document->undoList;
  const int32_t number = undo.Tail() ? undo.Tail()->number + 1 : 0;
  {
    // Painted over in the background, then gone from every later picture.
    BackBitmapEnv paint(*window, owl::TColor(window->BackgroundRGB()));
    window->marked.ForEach([&](DObject* object) {
      object->Draw(paint.Env());
      object->flags = static_cast<uint16_t>((object->flags | DObject::NotSaved) & ~DObject::Live);
      undo.Append(new DeletedObject(object, number));
    });
  }
  window->marked.Flush();
  // What the deleted objects covered comes back with the next picture.
  window->reRender = true;
  Commit(nullptr);
  window->Invalidate(true);
}

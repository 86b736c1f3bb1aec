/*
 * Runs the modal dialogs behind the groups and kinds choosers and opens the groups window. Each
 * Choose empties its stored result and runs the dialog at the screen point. It copies the stored
 * result into chosen only on IDOK; on any other outcome chosen is left as it was and false is
 * returned.
 */
#include "dialogs/marking_choosers.h"

#include "dialogs/group_window.h"
#include "dialogs/obj_group_dialog.h"
#include "dialogs/pwd_check.h"
#include "model/catalog/object_supervisor.h"
#include "platform/owl/application.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"
#include "shell/vexa_view.h"

namespace {

// A zero-size rectangle at the point, used as the dialog's position.
owl::TRect At(const owl::TPoint& point) { return owl::TRect(point.x, point.y, point.x, point.y); }

}  // namespace

bool GroupsChooserDialog::Choose(owl::TWindow* parent, const owl::TPoint& screenPoint, GroupList& groups,
                                 std::vector<Group*>& chosen) {
  // Emptied first because ObjGroupDialog preloads its chosen list from this result, so the dialog
  // would otherwise start with the previous choice.
  result_.Flush();
  ObjGroupDialog dialog(parent, At(screenPoint), &result_, &groups, ConstructingWindow::PropertyFont());
  if (dialog.Execute() != IDOK) return false;
  chosen.assign(result_.begin(), result_.end());
  return true;
}

bool KindsChooserDialog::Choose(owl::TWindow* parent, const owl::TPoint& screenPoint,
                                std::vector<const ObjectDescriptor*>& chosen) {
  result_.clear();
  // Without a current supervisor the dialog gets a null descriptor list.
  ObjectSupervisor* supervisor = CurrentSupervisor();
  AllElemDialog dialog(parent, At(screenPoint), &result_, supervisor ? &supervisor->Descriptors() : nullptr,
                       ConstructingWindow::PropertyFont());
  if (dialog.Execute() != IDOK) return false;
  chosen = result_;
  return true;
}

void OpenGroupWindow(VexaView& view) {
  // Every opener (menu, tool bar, settings form, page navigator) comes
  // here: a locked drawing's groups are edited only with its password.
  if (!UnlockDrawing(view.doc, view.GetHandle())) return;
  auto* frame = new GroupFrame(&view, view.doc);
  // The frame is deleted here only when Create fails.
  if (!frame->Create()) delete frame;
}

#include "shell/group_removal.h"
#include "shell/group_window_opener.h"

#include <vector>

#include "document/vexa_doc.h"
#include "model/groups/group.h"
#include "model/objects/group_followers.h"
#include "shell/vexa_view.h"

namespace {

GroupRemovedHook groupRemovedHook = nullptr;
GroupWindowOpener groupWindowOpener = nullptr;
GroupValueEditorsCloser valueEditorsCloser = nullptr;

std::vector<VexaView*> ViewsOf(VexaDoc& document) {
  std::vector<VexaView*> views;
  for (owl::TView* view : document.GetViewList())
    if (auto* drawing = dynamic_cast<VexaView*>(view)) views.push_back(drawing);
  return views;
}

}  // namespace

void SetGroupRemovedHook(GroupRemovedHook hook) { groupRemovedHook = hook; }
GroupRemovedHook GetGroupRemovedHook() { return groupRemovedHook; }
void SetGroupValueEditorsCloser(GroupValueEditorsCloser closer) { valueEditorsCloser = closer; }
void SetGroupWindowOpener(GroupWindowOpener opener) { groupWindowOpener = opener; }
GroupWindowOpener GetGroupWindowOpener() { return groupWindowOpener; }

void DeleteDocumentGroup(VexaDoc& document, Group* group) {
  if (!group) return;
  const std::vector<VexaView*> views = ViewsOf(document);
  for (VexaView* view : views) {
    // A navigator showing the group as its page steps to a neighbour
    // first; a view without one shows the whole drawing.
    if (groupRemovedHook) groupRemovedHook(*view, group);
    view->LetGoOfGroup(group);
  }
  ReleaseGroup(document, group);
  document.groups.Remove(group, Vexa::RemoveDelete);
  // The blocks heard of the followers whose own values moved them.
  document.SetDirtyShapesTold();
  for (VexaView* view : views) view->RenderAgain();
}

bool DropDocumentGroupValue(VexaDoc& document, Group& group, int16_t propertyId) {
  if (!group.GetProperty(propertyId)) return false;
  if (document.IsClosing()) return DropGroupValue(document, group, propertyId);
  // An editor closed here may drop the value itself (one that made it).
  if (valueEditorsCloser) valueEditorsCloser(document, group, propertyId);
  if (!group.GetProperty(propertyId)) return false;
  const std::vector<VexaView*> views = ViewsOf(document);
  for (VexaView* view : views)
    if (!view->IsClosing()) view->LetGoOfGroupValues();
  bool followed = false;
  if (!DropGroupValue(document, group, propertyId, &followed)) return false;
  // Followers show their own values again, and their blocks heard of
  // those that move them. The drawing is no longer what a file saved
  // while they followed the value holds; without followers nothing of it
  // changed.
  if (followed) {
    document.SetDirtyShapesTold();
    for (VexaView* view : views)
      if (!view->IsClosing()) view->RenderAgain();
  }
  return true;
}

bool ClearDocumentGroupValue(VexaDoc& document, Group& group, int16_t propertyId) {
  if (!DropDocumentGroupValue(document, group, propertyId)) return false;
  // The group itself changed.
  document.SetDirtyShapesTold();
  for (VexaView* view : ViewsOf(document)) view->RenderAgain();
  return true;
}

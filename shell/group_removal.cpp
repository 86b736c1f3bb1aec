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

std::vector<VexaView*> ViewsOf(VexaDoc& document) {
  std::vector<VexaView*> views;
  for (owl::TView* view : document.GetViewList())
    if (auto* drawing = dynamic_cast<VexaView*>(view)) views.push_back(drawing);
  return views;
}

}  // namespace

void SetGroupRemovedHook(GroupRemovedHook hook) { groupRemovedHook = hook; }
GroupRemovedHook GetGroupRemovedHook() { return groupRemovedHook; }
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
  document.SetDirty();
  for (VexaView* view : views) view->RenderAgain();
}

bool ClearDocumentGroupValue(VexaDoc& document, Group& group, int16_t propertyId) {
  if (!group.GetProperty(propertyId)) return false;
  const std::vector<VexaView*> views = ViewsOf(document);
  for (VexaView* view : views) view->LetGoOfGroupValues();
  DropGroupValue(document, group, propertyId);
  document.SetDirty();
  for (VexaView* view : views) view->RenderAgain();
  return true;
}

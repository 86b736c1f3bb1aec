#include "shell/group_removal.h"
#include "shell/group_window_opener.h"

#include <vector>

#include "document/vexa_doc.h"
#include "model/blocks/x_block.h"
#include "model/blocks/x_block_list.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "model/objects/group_membership.h"
#include "shell/vexa_view.h"

namespace {

GroupRemovedHook groupRemovedHook = nullptr;
GroupWindowOpener groupWindowOpener = nullptr;

// The default object's descriptor is nobody's registered class: its four
// values are let go of by hand.
void ReleaseDefaultObject(DefaultObject& object, const Group* group) {
  const int index = object.Groups().IndexOf(group);
  if (index < 0) return;
  for (const auto& item : group->Properties()) {
    for (GrpValueRef ref : {object.color.Ref(), object.visibility.Ref(), object.width.Ref(), object.lineType.Ref()})
      if (!ref.IsOwn() && ref.EffectiveValue() == item.Value()) ref.MakeOwn();
  }
  object.Groups().RemoveAt(index);
  object.UpdateFrozen();
}

}  // namespace

void SetGroupRemovedHook(GroupRemovedHook hook) { groupRemovedHook = hook; }
GroupRemovedHook GetGroupRemovedHook() { return groupRemovedHook; }
void SetGroupWindowOpener(GroupWindowOpener opener) { groupWindowOpener = opener; }
GroupWindowOpener GetGroupWindowOpener() { return groupWindowOpener; }

void DeleteDocumentGroup(VexaDoc& document, Group* group) {
  if (!group) return;
  std::vector<VexaView*> views;
  for (owl::TView* view : document.GetViewList())
    if (auto* drawing = dynamic_cast<VexaView*>(view)) views.push_back(drawing);
  for (VexaView* view : views) {
    // A navigator showing the group as its page steps to a neighbour
    // first; a view without one shows the whole drawing.
    if (groupRemovedHook) groupRemovedHook(*view, group);
    view->LetGoOfGroup(group);
  }
  ObjectSupervisor* supervisor = CurrentSupervisor();
  for (XBlockList* list = document.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) ReleaseGroupFromBlock(*block, group, supervisor);
  ReleaseDefaultObject(document.defaultObject, group);
  ReleaseGroupFromObject(document.srafInfo.line, group, supervisor);
  ReleaseGroupFromObject(document.srafInfo.symbol, group, supervisor);
  document.groups.Remove(group, Vexa::RemoveDelete);
  document.SetDirty();
  for (VexaView* view : views) view->RenderAgain();
}

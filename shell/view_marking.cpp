// Marking by groups (752) and by kinds (757): a chooser names the groups
// or the kinds, and their objects become the selection. Only what a band
// could mark is marked: visible, not frozen, on the page shown, so a later
// delete or move never touches what the user cannot see or may not change.
#include <algorithm>
#include <vector>

#include "model/catalog/object_supervisor.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "platform/owl/command_enabler.h"
#include "shell/mark_choosers.h"
#include "shell/vexa_view.h"

namespace {

owl::TPoint CursorOnScreen() {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  return owl::TPoint(cursor.x, cursor.y);
}

}  // namespace

template <class Test>
void VexaView::MarkWhere(Test test) {
  if (!shownBlock) return;
  {
    BackBitmapEnv paint(*this, owl::TColor(BackgroundRGB()));
    ClearSelection(paint.Env());
    paint.Env().SetColorOverride(selectedColor);
    for (DObject* member = shownBlock->First(); member; member = member->Next()) {
      if (!member->IsLive() || (member->flags & DObject::NotSaved)) continue;
      if (!member->IsVisible() || member->IsFrozen() || !InPage(*member)) continue;
      // An empty block belongs to no group and is never marked.
      if (const DBlock* block = member->AsBlock(); block && !block->First()) continue;
      if (test(*member)) SetMarked(paint.Env(), member, false);
    }
  }
  PictureChanged();
}

void VexaView::CmSelectGroups() {
  GroupsChooser* chooser = GetGroupsChooser();
  if (IsLocked() || !chooser) return;
  std::vector<Group*> chosen;
  if (!chooser->Choose(this, CursorOnScreen(), doc.groups, chosen)) return;
  MarkWhere([&](const DObject& object) {
    return std::any_of(chosen.begin(), chosen.end(), [&](const Group* group) { return DBlock::InGroup(object, group); });
  });
}

void VexaView::CmSelectElements() {
  KindsChooser* chooser = GetKindsChooser();
  ObjectSupervisor* objects = GetSupervisor();
  if (IsLocked() || !chooser || !objects) return;
  std::vector<const ObjectDescriptor*> chosen;
  if (!chooser->Choose(this, CursorOnScreen(), chosen)) return;
  // One look-up per class met, not per object.
  const std::type_info* lastType = nullptr;
  bool lastChosen = false;
  MarkWhere([&](const DObject& object) {
    const std::type_info& type = typeid(object);
    if (lastType && *lastType == type) return lastChosen;
    lastType = &type;
    const ObjectDescriptor* descriptor = objects->Descriptors().Find(type);
    lastChosen = descriptor && std::find(chosen.begin(), chosen.end(), descriptor) != chosen.end();
    return lastChosen;
  });
}

void VexaView::CeSelectGroups(owl::TCommandEnabler& ce) { ce.Enable(!IsLocked() && GetGroupsChooser()); }

void VexaView::CeSelectElements(owl::TCommandEnabler& ce) { ce.Enable(!IsLocked() && GetKindsChooser()); }

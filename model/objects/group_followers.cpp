#include "model/objects/group_followers.h"

#include "model/blocks/x_block.h"
#include "model/blocks/x_block_list.h"
#include "model/document/drawing.h"
#include "model/groups/group.h"
#include "model/objects/d_block.h"

namespace {

constexpr int16_t kColorProperty = 10;
constexpr int16_t kVisibleProperty = 11;
constexpr int16_t kFrozenProperty = 12;

using Visit = Vexa::FunctionRef<void(DObject&)>;

void VisitFollower(DObject& object, Visit visit);

void VisitMembers(DBlock& block, Visit visit) {
  for (DObject* member = block.First(); member; member = member->Next()) VisitFollower(*member, visit);
}

void VisitFollower(DObject& object, Visit visit) {
  if (DBlock* block = object.AsBlock()) VisitMembers(*block, visit);
  object.VisitHeldObjects([visit](DObject& held) { VisitFollower(held, visit); });
  visit(object);
}

}  // namespace

void ForEachGroupFollower(Drawing& drawing, Visit visit) {
  // Parts of a drawing being destroyed may be gone already.
  if (drawing.IsClosing()) return;
  for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) VisitFollower(*block, visit);
  drawing.VisitOutsideFollowers([visit](DObject& object) { VisitFollower(object, visit); });
}

bool MovesFollowers(int16_t propertyId) {
  return propertyId != kFrozenProperty && propertyId != kVisibleProperty && propertyId != kColorProperty;
}

bool UnfollowGroupValue(DObject& object, const void* value) {
  bool unfollowed = false, moved = false;
  object.VisitGroupValues([&](int16_t propertyId, GrpValueRef ref) {
    if (ref.IsOwn() || ref.EffectiveValue() != value) return;
    ref.MakeOwn();
    unfollowed = true;
    moved = moved || MovesFollowers(propertyId);
  });
  if (moved) DBlock::TellHolderOf(object);
  return unfollowed;
}

void ReleaseGroup(Drawing& drawing, const Group* group) {
  // Blocks take their frozen state from their members, visited before
  // them: a block looks at its members again only once some member's
  // state changed, so a release that freezes nothing walks the drawing once.
  bool frozenChanged = false;
  ForEachGroupFollower(drawing, [group, &frozenChanged](DObject& object) {
    ArrayPGroup& groups = object.Groups();
    int index = groups.IndexOf(group);
    if (index < 0) {
      if (frozenChanged && object.AsBlock()) object.UpdateFrozen();
      return;
    }
    bool moved = false;
    object.VisitGroupValues([group, &moved](int16_t propertyId, GrpValueRef ref) {
      if (ref.IsOwn() || ref.EffectiveValue() != group->GetProperty(propertyId)) return;
      ref.MakeOwn();
      moved = moved || MovesFollowers(propertyId);
    });
    if (moved) DBlock::TellHolderOf(object);
    for (; index >= 0; index = groups.IndexOf(group)) groups.RemoveAt(index);
    const bool wasFrozen = object.IsFrozen();
    object.UpdateFrozen();
    frozenChanged = frozenChanged || object.IsFrozen() != wasFrozen;
  });
}

bool DropGroupValue(Drawing& drawing, Group& group, int16_t propertyId, bool* followed) {
  const void* value = group.GetProperty(propertyId);
  if (!value) return false;
  const bool letGo = drawing.ReleaseGroupValue(value);
  if (followed) *followed = letGo;
  group.RemoveProperty(propertyId);
  if (propertyId == kFrozenProperty) drawing.UpdateFrozen();
  return true;
}

const DObject* FindStrayFollower(Drawing& drawing) {
  const DObject* stray = nullptr;
  ForEachGroupFollower(drawing, [&stray](DObject& object) {
    if (stray) return;
    object.VisitGroupValues([&](int16_t propertyId, GrpValueRef ref) {
      if (!ref.IsOwn() && FindGroupOfValue(object, propertyId, ref.EffectiveValue()) < 0) stray = &object;
    });
  });
  return stray;
}

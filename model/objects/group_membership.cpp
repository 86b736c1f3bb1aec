#include "model/objects/group_membership.h"

#include <typeinfo>

#include "model/catalog/last_descriptor.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "model/groups/grp_value.h"
#include "model/objects/d_block.h"
#include "model/properties/ispd.h"

namespace {

constexpr int16_t kFrozenProperty = 12;

void Release(DObject& object, const Group* group, LastDescriptor& descriptors);

void ReleaseMembers(DBlock& block, const Group* group, LastDescriptor& descriptors) {
  // The block's frozen state (any member frozen) is taken on the same walk.
  bool anyFrozen = false;
  for (DObject* member = block.First(); member; member = member->Next()) {
    Release(*member, group, descriptors);
    anyFrozen = anyFrozen || member->IsFrozen();
  }
  block.flags = anyFrozen ? static_cast<uint16_t>(block.flags | DObject::Frozen)
                          : static_cast<uint16_t>(block.flags & ~DObject::Frozen);
}

void Release(DObject& object, const Group* group, LastDescriptor& descriptors) {
  DBlock* block = object.AsBlock();
  if (block) ReleaseMembers(*block, group, descriptors);
  const int index = object.Groups().IndexOf(group);
  // LeaveGroup recomputes the frozen state itself; a block's is taken
  // with its members.
  if (index >= 0) object.LeaveGroup(index, descriptors.Of(object));
}

void Bind(DBlock& block, const Group* group, int16_t propertyId, void* value, LastDescriptor& descriptors);

// Visits the group-following values of the object's class.
template <class F>
void ForEachGroupValue(PropObject& object, const ObjectDescriptor* descriptor, F visit) {
  if (!descriptor) return;
  for (const ISPD* binding = descriptor->Properties().Head(); binding; binding = binding->Next())
    if (binding->FollowsGroups()) visit(*binding, binding->GroupValueIn(&object));
}

}  // namespace

void ReleaseGroupFromObject(DObject& object, const Group* group, ObjectSupervisor* supervisor) {
  LastDescriptor descriptors(supervisor);
  Release(object, group, descriptors);
}

void ReleaseGroupFromBlock(DBlock& block, const Group* group, ObjectSupervisor* supervisor) {
  LastDescriptor descriptors(supervisor);
  ReleaseMembers(block, group, descriptors);
}

void BindMembersToGroupValue(DBlock& block, const Group* group, int16_t propertyId, ObjectSupervisor* supervisor) {
  LastDescriptor descriptors(supervisor);
  Bind(block, group, propertyId, group->GetProperty(propertyId), descriptors);
}

namespace {

void Bind(DBlock& block, const Group* group, int16_t propertyId, void* value, LastDescriptor& descriptors) {
  for (DObject* member = block.First(); member; member = member->Next()) {
    if (DBlock* nested = member->AsBlock()) {
      Bind(*nested, group, propertyId, value, descriptors);
      nested->UpdateFrozen();
      continue;
    }
    if (!member->Groups().Contains(group)) continue;
    if (propertyId == kFrozenProperty) {
      member->UpdateFrozen();
      continue;
    }
    if (!value) continue;
    if (const ObjectDescriptor* descriptor = descriptors.Of(*member))
      if (const ISPD* binding = descriptor->Properties().Find(propertyId); binding && binding->FollowsGroups()) {
        GrpValueRef ref = binding->GroupValueIn(member);
        if (ref.IsOwn()) ref.Follow(value);
      }
  }
}

}  // namespace

void UpdateFrozenInBlock(DBlock& block) {
  for (DObject* member = block.First(); member; member = member->Next()) {
    if (DBlock* nested = member->AsBlock())
      UpdateFrozenInBlock(*nested);
    else
      member->UpdateFrozen();
  }
  block.UpdateFrozen();
}

void UnfollowGroupValue(PropObject& object, const void* groupValue, ObjectSupervisor* supervisor) {
  LastDescriptor descriptors(supervisor);
  ForEachGroupValue(object, descriptors.Of(object), [&](const ISPD&, GrpValueRef ref) {
    if (!ref.IsOwn() && ref.EffectiveValue() == groupValue) ref.MakeOwn();
  });
}

void UnfollowGroupValueInBlock(DBlock& block, const void* groupValue, ObjectSupervisor* supervisor) {
  for (DObject* member = block.First(); member; member = member->Next()) {
    if (DBlock* nested = member->AsBlock()) UnfollowGroupValueInBlock(*nested, groupValue, supervisor);
    // Only a member of some group can follow a group's value.
    if (member->Groups().Count() > 0 || member->AsBlock()) UnfollowGroupValue(*member, groupValue, supervisor);
  }
}

bool DropUnlistedGroupValues(PropObject& object, const ObjectDescriptor* descriptor) {
  bool dropped = false;
  ForEachGroupValue(object, descriptor, [&](const ISPD& binding, GrpValueRef ref) {
    if (ref.IsOwn()) return;
    const ArrayPGroup& groups = object.Groups();
    for (const Group* group : groups)
      if (group->GetProperty(binding.Id()) == ref.EffectiveValue()) return;
    ref.MakeOwn();
    dropped = true;
  });
  if (dropped) object.UpdateFrozen();
  return dropped;
}

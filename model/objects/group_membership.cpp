#include "model/objects/group_membership.h"

#include <typeinfo>

#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "model/groups/grp_value.h"
#include "model/objects/d_block.h"
#include "model/properties/ispd.h"

namespace {

constexpr int16_t kFrozenProperty = 12;

const ObjectDescriptor* DescriptorOf(const PropObject& object, ObjectSupervisor* supervisor) {
  return supervisor ? supervisor->Descriptors().Find(typeid(object)) : nullptr;
}

// Visits the group-following values of the object's class.
template <class F>
void ForEachGroupValue(PropObject& object, const ObjectDescriptor* descriptor, F visit) {
  if (!descriptor) return;
  for (const ISPD* binding = descriptor->Properties().Head(); binding; binding = binding->Next())
    if (binding->FollowsGroups()) visit(*binding, binding->GroupValueIn(&object));
}

}  // namespace

void ReleaseGroupFromObject(DObject& object, const Group* group, ObjectSupervisor* supervisor) {
  if (DBlock* block = object.AsBlock()) ReleaseGroupFromBlock(*block, group, supervisor);
  const int index = object.Groups().IndexOf(group);
  if (index >= 0) object.LeaveGroup(index, typeid(object), supervisor);
  if (index >= 0 || object.AsBlock()) object.UpdateFrozen();
}

void ReleaseGroupFromBlock(DBlock& block, const Group* group, ObjectSupervisor* supervisor) {
  for (DObject* member = block.First(); member; member = member->Next())
    ReleaseGroupFromObject(*member, group, supervisor);
  block.UpdateFrozen();
}

void BindMembersToGroupValue(DBlock& block, const Group* group, int16_t propertyId, ObjectSupervisor* supervisor) {
  void* value = group->GetProperty(propertyId);
  for (DObject* member = block.First(); member; member = member->Next()) {
    if (DBlock* nested = member->AsBlock()) {
      BindMembersToGroupValue(*nested, group, propertyId, supervisor);
      nested->UpdateFrozen();
      continue;
    }
    if (!member->Groups().Contains(group)) continue;
    if (propertyId == kFrozenProperty) {
      member->UpdateFrozen();
      continue;
    }
    if (!value) continue;
    ForEachGroupValue(*member, DescriptorOf(*member, supervisor), [&](const ISPD& binding, GrpValueRef ref) {
      if (binding.Id() == propertyId && ref.IsOwn()) ref.Follow(value);
    });
  }
}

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
  ForEachGroupValue(object, DescriptorOf(object, supervisor), [&](const ISPD&, GrpValueRef ref) {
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

/*
 * Keeps a PropObject's list of groups and ties its properties to the values those groups hold.
 * Joining appends a group once and points each group-following property in the class's descriptor
 * at the group's value. Leaving turns back into own values only the properties that still follow
 * exactly that group's value, then removes the group. Both paths call UpdateFrozen after the list
 * changes. The descriptor is looked up by type in the supervisor, so a null supervisor or an
 * unknown type changes membership without touching any values.
 */
#include "model/groups/prop_object.h"

#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "model/groups/grp_value.h"
#include "model/properties/ispd.h"

namespace {

const ObjectDescriptor* DescriptorOf(std::type_index type, ObjectSupervisor* supervisor) {
  return supervisor ? supervisor->Descriptors().Find(type) : nullptr;
}

}  // namespace

void PropObject::AddToGroup(std::type_index type, Group* group, ObjectSupervisor* supervisor) {
  // A group already in the list is not appended again, but the loop below still runs, so joining a
  // second time re-points the properties at the group's current values.
  if (!groups_.Contains(group)) {
    groups_.Append(group);
    UpdateFrozen();
  }
  const ObjectDescriptor* descriptor = DescriptorOf(type, supervisor);
  if (!descriptor) return;
  for (const ISPD* binding = descriptor->Properties().Head(); binding; binding = binding->Next()) {
    if (!binding->FollowsGroups()) continue;
    if (void* value = group->GetProperty(binding->Id())) binding->GroupValueIn(this).Follow(value);
  }
}

void PropObject::LeaveGroup(int index, std::type_index type, ObjectSupervisor* supervisor) {
  LeaveGroup(index, DescriptorOf(type, supervisor));
}

void PropObject::LeaveGroup(int index, const ObjectDescriptor* descriptor) {
  if (index < 0 || index >= groups_.Count()) return;
  const Group* group = groups_[index];
  if (descriptor) {
    for (const ISPD* binding = descriptor->Properties().Head(); binding; binding = binding->Next()) {
      if (!binding->FollowsGroups()) continue;
      // Only a value the group holds can be followed.
      const void* held = group->GetProperty(binding->Id());
      if (!held) continue;
      GrpValueRef value = binding->GroupValueIn(this);
      // A property that is already own, or that follows another group's value, is left alone; only
      // one whose effective value is this very pointer becomes own again.
      if (!value.IsOwn() && value.EffectiveValue() == held) value.MakeOwn();
    }
  }
  groups_.RemoveAt(index);
  UpdateFrozen();
}

void PropObject::LeaveUserGroups(const ObjectDescriptor* descriptor) {
  // Walks from the end so that removing at i leaves the indexes still to be visited unchanged.
  for (int i = groups_.Count() - 1; i >= 0; --i)
    if (groups_[i]->Id() == 0) LeaveGroup(i, descriptor);
}

int FindGroupOfValue(const PropObject& object, int16_t propertyId, const void* value) {
  const ArrayPGroup& groups = object.Groups();
  for (int i = 0; i < groups.Count(); ++i)
    if (groups[i]->GetProperty(propertyId) == value) return i;
  return -1;
}

/*
 * Binds a group's value of a property into the members of a block that list the group, recursing
 * into nested blocks, and turns values an object follows from groups it no longer lists back into
 * its own. Both steps go through the descriptor's property bindings and use only those that follow
 * groups. One LastDescriptor serves the whole recursion of a single bind.
 */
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

// Declared ahead because BindMembersToGroupValue, defined before it, calls it.
void Bind(DBlock& block, const Group* group, int16_t propertyId, void* value, LastDescriptor& descriptors);

// Visits the group-following values of the object's class.
template <class F>
void ForEachGroupValue(PropObject& object, const ObjectDescriptor* descriptor, F visit) {
  if (!descriptor) return;
  for (const ISPD* binding = descriptor->Properties().Head(); binding; binding = binding->Next())
    if (binding->FollowsGroups()) visit(*binding, binding->GroupValueIn(&object));
}

}  // namespace

void BindMembersToGroupValue(DBlock& block, const Group* group, int16_t propertyId, ObjectSupervisor* supervisor) {
  LastDescriptor descriptors(supervisor);
  // A null group value still walks every block, so frozen states are taken anew, but nothing is
  // bound.
  Bind(block, group, propertyId, group->GetProperty(propertyId), descriptors);
}

namespace {

void Bind(DBlock& block, const Group* group, int16_t propertyId, void* value, LastDescriptor& descriptors) {
  for (DObject* member = block.First(); member; member = member->Next()) {
    if (DBlock* nested = member->AsBlock()) {
      Bind(*nested, group, propertyId, value, descriptors);
      // Refreshed after its members are handled, whether or not the nested block itself lists the
      // group.
      nested->UpdateFrozen();
      continue;
    }
    if (!member->Groups().Contains(group)) continue;
    // For the frozen property only the state is recomputed, and no value is bound.
    if (propertyId == kFrozenProperty) {
      member->UpdateFrozen();
      continue;
    }
    if (!value) continue;
    if (const ObjectDescriptor* descriptor = descriptors.Of(*member))
      if (const ISPD* binding = descriptor->Properties().Find(propertyId); binding && binding->FollowsGroups()) {
        GrpValueRef ref = binding->GroupValueIn(member);
        // A value that already follows some group, this one or another, is left as it is.
        if (ref.IsOwn()) ref.Follow(value);
      }
  }
}

}  // namespace

bool DropUnlistedGroupValues(PropObject& object, const ObjectDescriptor* descriptor) {
  bool dropped = false;
  ForEachGroupValue(object, descriptor, [&](const ISPD& binding, GrpValueRef ref) {
    // A value is kept when some group the object lists still holds it for that property.
    if (ref.IsOwn() || FindGroupOfValue(object, binding.Id(), ref.EffectiveValue()) >= 0) return;
    ref.MakeOwn();
    dropped = true;
  });
  // The frozen state is recomputed once, after all the drops.
  if (dropped) object.UpdateFrozen();
  return dropped;
}

#pragma once
// What happens to the objects of a drawing when a group value changes under
// them: a group value the user sets can be taken up by the members that
// held their own, and values that follow groups an object no longer lists
// become its own again. Letting go of a group or a value that goes away is
// group_followers.h.

#include <cstdint>

class DBlock;
class Group;
class ObjectDescriptor;
class ObjectSupervisor;
class PropObject;

// The members of the group that hold their own value of the property
// start following the group's value; values that follow some group stay.
// Property 12 (frozen) only makes every object recompute its frozen state.
void BindMembersToGroupValue(DBlock& block, const Group* group, int16_t propertyId, ObjectSupervisor* supervisor);

// Values that follow a group value of a group the object does not list
// become its own again; true when any did.
bool DropUnlistedGroupValues(PropObject& object, const ObjectDescriptor* descriptor);

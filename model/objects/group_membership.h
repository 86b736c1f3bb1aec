#pragma once
// What happens to the objects of a drawing when a group changes under
// them: a group that goes away is left by every object that lists it (the
// values that followed it become the objects' own again), and a group
// value the user sets can be taken up by the members that held their own.
// No object may follow a value of a group it does not list.

#include <cstdint>

class DBlock;
class DObject;
class Group;
class ObjectDescriptor;
class ObjectSupervisor;
class PropObject;

// The object leaves the group, when it lists it; a block's members first.
// Each object that changed recomputes its frozen state, and so does every
// block on the way.
void ReleaseGroupFromObject(DObject& object, const Group* group, ObjectSupervisor* supervisor);
void ReleaseGroupFromBlock(DBlock& block, const Group* group, ObjectSupervisor* supervisor);

// The members of the group that hold their own value of the property
// start following the group's value; values that follow some group stay.
// Property 12 (frozen) only makes every object recompute its frozen state.
void BindMembersToGroupValue(DBlock& block, const Group* group, int16_t propertyId, ObjectSupervisor* supervisor);

// Every object recomputes its frozen state, blocks after their members.
void UpdateFrozenInBlock(DBlock& block);

// The object's values that follow a value of the group's property become
// its own again (the group is about to drop that value).
void UnfollowGroupValue(PropObject& object, const void* groupValue, ObjectSupervisor* supervisor);
void UnfollowGroupValueInBlock(DBlock& block, const void* groupValue, ObjectSupervisor* supervisor);

// Values that follow a group value of a group the object does not list
// become its own again; true when any did.
bool DropUnlistedGroupValues(PropObject& object, const ObjectDescriptor* descriptor);

#pragma once
// An object with editable properties and group membership: the base of
// every drawing object. Joining a group makes each property the group
// defines follow the group's value.

#include <cstdint>
#include <typeindex>

#include "model/catalog/e_object.h"
#include "model/groups/array_p_group.h"

class Group;
class ObjectDescriptor;
class ObjectSupervisor;

class PropObject : public EObject {
 public:
  ArrayPGroup& Groups() { return groups_; }
  const ArrayPGroup& Groups() const { return groups_; }

  // Joins the group (once) and points every property of the class (type,
  // found in the supervisor) that the group has a value for at that value.
  virtual void AddToGroup(std::type_index type, Group* group, ObjectSupervisor* supervisor);
  // Re-derives what the object takes from its groups (the frozen flag of
  // drawing objects); nothing here.
  virtual void UpdateFrozen() {}

  // Leaves the group at index: values that followed it become own values
  // again (properties of the class type, found in the supervisor).
  void LeaveGroup(int index, std::type_index type, ObjectSupervisor* supervisor);
  // The same with the class's descriptor at hand (null: no values to let go).
  void LeaveGroup(int index, const ObjectDescriptor* descriptor);
  // Leaves every ordinary group (id 0) as LeaveGroup does, keeping the
  // system groups: an object that moves to another page.
  void LeaveUserGroups(const ObjectDescriptor* descriptor);

 private:
  ArrayPGroup groups_;
};

// The index among the object's groups of the first group whose value for
// the property is exactly value; -1 when none is.
int FindGroupOfValue(const PropObject& object, int16_t propertyId, const void* value);

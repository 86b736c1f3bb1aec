#pragma once
// The groups an object belongs to, in the order it joined them. The array
// never owns its groups.

#include <cstdint>

#include "model/array.h"
#include "model/groups/group.h"

class GroupList;
class ObjFile;
namespace Vexa {
class MemoryReader;
class MemoryWriter;
class UFile;
}

class ArrayPGroup : public Vexa::Array<Vexa::PtrClass<Group>, int16_t> {
 public:
  bool Contains(const Group* group) const;
  // The group's index, or -1.
  int IndexOf(const Group* group) const;
  // Removes every ordinary group (id 0); returns the new count.
  int RemoveUserGroups();
  // Removes every group the other array does not hold.
  void IntersectWith(const ArrayPGroup& other);
  // Whether any group gives property 12 (frozen) a non-zero value.
  bool AnyFrozen() const;

  // The group-reference record: a 16-bit count, then the names.
  void Write(Vexa::UFile& file) const;
  // Names resolve in the file's context group list; an unknown name makes
  // a new ordinary group there. Count 0 leaves no groups.
  void Read(ObjFile& file);

  // The same record in a memory record. Names resolve in the given list
  // (the owner drawing's); count 0 leaves the groups as they were, and
  // without a list the names are passed over and the user is warned.
  int StoreSize() const;
  void Store(Vexa::MemoryWriter& out) const;
  void ReadFromMemory(GroupList* groups, Vexa::MemoryReader& in);
};

#pragma once
// A drawing's groups. The list owns them and indexes its system groups
// (non-zero id), so a system group is always found in its own drawing and
// the index never outlives a group.
//
// A group that leaves the list to be deleted (Remove with RemoveDelete or
// by ownership, Replace, Flush) is not freed before the list: objects,
// windows and commands point at groups and at their values, and a holder
// that was missed when the group went reads a group that is still there,
// only no longer the drawing's. The list, and with it the drawing, frees
// them when it goes.

#include <cstdint>
#include <functional>

#include "model/groups/group.h"
#include "model/list.h"
#include "model/sorted_array.h"

class ObjFile;

struct SystemGroup {
  int32_t id;
  Group* group;
  int32_t Key() const { return id; }
};

class GroupList : public Vexa::List<Group> {
 public:
  GroupList() : Vexa::List<Group>(Vexa::OwnsNodes) {}
  // Frees the groups, those taken out before among them.
  ~GroupList() override { GroupList::Flush(); }

  // The system group with that id; of several, the one added last. Null
  // for id 0 or when the drawing has none.
  Group* FindSystemGroup(int32_t id) const;

  void Append(Group* group) override;
  void InsertAfter(Group* position, Group* group) override;
  // A group removed to be deleted is kept until the list goes.
  void Remove(Group* group, unsigned char mode) override;
  // The old group is kept until the list goes.
  void Replace(Group* oldGroup, Group* newGroup) override;
  // Takes every group out, to be freed with the list.
  int Flush() override;
  void TakeOver(Vexa::ListBase<Group>& other) override;

  // A group-list record of the groups whose section mark is which (0 or 1).
  void Write(ObjFile& file, unsigned char which);
  // Reads a group-list record and merges it: a group that matches a
  // present one by name, or by its non-zero id, takes the place of that
  // group in place (objects keep pointing at it, Group::UpdateFrom; a value
  // the read group lacks goes through dropping first); others are
  // appended. Later records win over earlier ones.
  void Read(ObjFile& file, unsigned char which, const std::function<void(int16_t, const void*)>& dropping);

 private:
  void Index(Group* group);
  void Unindex(Group* group);
  void Reindex();

  Vexa::SortedArray<SystemGroup, int32_t> systemGroups_{Vexa::NoDuplicates};
  // Groups taken out to be deleted.
  Vexa::List<Group> retired_{Vexa::OwnsNodes};
};

// The first group with exactly that name (case-sensitive), or null.
Group* FindGroupByName(const Vexa::List<Group>& groups, const char* name);

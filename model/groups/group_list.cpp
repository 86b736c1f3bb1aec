/*
 * Keeps a drawing's group list and its sorted index of system groups in step: each override that
 * inserts a group indexes it, and each one that removes a group unindexes it. Groups removed for
 * deletion are parked in retired_ rather than freed. Replace and TakeOver call the base list
 * directly so that indexing happens once and in the right order.
 */
#include "model/groups/group_list.h"

#include "model/catalog/sorted_lookup.h"

Group* GroupList::FindSystemGroup(int32_t id) const {
  // Id 0 marks ordinary groups, which are never indexed.
  if (id == 0) return nullptr;
  const SystemGroup* entry = FindByKey(systemGroups_, id);
  return entry ? entry->group : nullptr;
}

Group* FindGroupByName(const Vexa::List<Group>& groups, const char* name) {
  for (Group* group = groups.Head(); group; group = group->Next())
    if (group->Name().Equals(name)) return group;
  return nullptr;
}

void GroupList::Index(Group* group) {
  if (group->Id() != 0) systemGroups_.Add(SystemGroup{group->Id(), group});
}

// Another group with the same id takes the entry back, the one added last.
void GroupList::Unindex(Group* group) {
  if (group->Id() == 0) return;
  int index;
  SystemGroup* entry = systemGroups_.FindIndex(group->Id(), index);
  // Only the group the entry points at gives it up; removing an older group with the same id
  // leaves the index alone.
  if (!entry || entry->group != group) return;
  systemGroups_.RemoveAt(index);
  // Searches from the tail so that the group with that id added last gets the entry: with A, B and
  // C appended with id 5, removing C indexes B.
  for (Group* other = Tail(); other; other = other->Prev()) {
    if (other != group && other->Id() == group->Id()) {
      systemGroups_.Add(SystemGroup{other->Id(), other});
      return;
    }
  }
}

void GroupList::Reindex() {
  systemGroups_.Flush();
  for (Group* group = Head(); group; group = group->Next()) Index(group);
}

void GroupList::Append(Group* group) {
  Vexa::List<Group>::Append(group);
  Index(group);
}

void GroupList::InsertAfter(Group* position, Group* group) {
  Vexa::List<Group>::InsertAfter(position, group);
  Index(group);
}

void GroupList::Remove(Group* group, unsigned char mode) {
  // RemoveKeep stops the base list from deleting the group, so it can be parked in retired_
  // instead.
  Vexa::List<Group>::Remove(group, Vexa::RemoveKeep);
  Unindex(group);
  if (mode == Vexa::RemoveDelete || (mode == Vexa::RemoveByOwnership && OwnsItsNodes())) retired_.Append(group);
}

void GroupList::Replace(Group* oldGroup, Group* newGroup) {
  if (oldGroup == newGroup) return;
  // The base InsertAfter is used so that the new group is indexed only after the old one has been
  // unindexed.
  Vexa::List<Group>::InsertAfter(oldGroup, newGroup);
  Remove(oldGroup, Vexa::RemoveByOwnership);
  Index(newGroup);
}

int GroupList::Flush() {
  systemGroups_.Flush();
  while (Group* group = Head()) {
    Vexa::List<Group>::Remove(group, Vexa::RemoveKeep);
    // Groups the list does not own are only unlinked; freeing the owned ones is left to retired_.
    if (OwnsItsNodes()) retired_.Append(group);
  }
  return 0;
}

void GroupList::TakeOver(Vexa::ListBase<Group>& other) {
  Vexa::List<Group>::TakeOver(other);
  // The taken-over groups are indexed here; the other list's index is cleared because its groups
  // now live in this list.
  Reindex();
  if (auto* otherList = dynamic_cast<GroupList*>(&other)) otherList->systemGroups_.Flush();
}

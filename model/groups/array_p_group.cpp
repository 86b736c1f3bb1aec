/*
 * Queries and filters on an object's group array: lookup by pointer identity, removal by a
 * condition, and a check of the frozen property.
 */
#include "model/groups/array_p_group.h"

#include <algorithm>

bool ArrayPGroup::Contains(const Group* group) const {
  return std::find(begin(), end(), group) != end();
}

int ArrayPGroup::IndexOf(const Group* group) const {
  const auto* found = std::find(begin(), end(), group);
  return found == end() ? -1 : static_cast<int>(found - begin());
}

int ArrayPGroup::RemoveUserGroups() {
  // Walks from the back so that RemoveAt never shifts an index still to be visited.
  for (int i = Count() - 1; i >= 0; --i)
    if ((*this)[i]->Id() == 0) RemoveAt(i);
  return Count();
}

void ArrayPGroup::IntersectWith(const ArrayPGroup& other) {
  for (int i = Count() - 1; i >= 0; --i)
    if (!other.Contains((*this)[i])) RemoveAt(i);
}

bool ArrayPGroup::AnyFrozen() const {
  for (const Group* group : *this) {
    const void* frozen = group->GetProperty(12);
    // Only the value's first byte is tested; a group without the property counts as not frozen.
    if (frozen && *static_cast<const char*>(frozen) != 0) return true;
  }
  return false;
}

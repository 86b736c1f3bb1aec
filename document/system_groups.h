#pragma once
// The system groups that every new document receives from the
// [SystemGroups] section of the settings file: one group per key, named by
// the key, with the id and property values of its value
// "id visibility colour width lineType frozen". Numbers that are negative
// or missing leave their property out of the group.

#include <cstdint>
#include <optional>

class GroupList;

struct SystemGroupValues {
  int id = 0;
  int visibility = -1;
  int color = -1;
  double width = -1.0;
  int lineType = -1;
  int frozen = -1;
};

// The numbers of one value (integers with base prefixes); none when the
// value does not start with an id.
std::optional<SystemGroupValues> ParseSystemGroup(const char* value);

// Appends a group for every key of [SystemGroups] with an id, in file order,
// even where the list has a group of that name already.
void ReadSystemGroups(GroupList& groups);

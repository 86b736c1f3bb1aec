#pragma once
// Marking by groups (752) and by kinds (757) lets the user choose through
// these choosers; the forms install them at start-up (shell/ does not know
// them), tests install scripted ones. Without one the command does nothing.

#include <vector>

namespace owl { class TWindow; class TPoint; }
class Group;
class GroupList;
class ObjectDescriptor;

class GroupsChooser {
 public:
  virtual ~GroupsChooser() = default;
  // Lets the user choose among groups, starting with none chosen, at the
  // screen point; true with the chosen groups, false when cancelled.
  virtual bool Choose(owl::TWindow* parent, const owl::TPoint& screenPoint, GroupList& groups,
                      std::vector<Group*>& chosen) = 0;
};

class KindsChooser {
 public:
  virtual ~KindsChooser() = default;
  // The same over the registered object kinds.
  virtual bool Choose(owl::TWindow* parent, const owl::TPoint& screenPoint,
                      std::vector<const ObjectDescriptor*>& chosen) = 0;
};

// The choosers in use; null: none installed.
void SetGroupsChooser(GroupsChooser* chooser);
GroupsChooser* GetGroupsChooser();
void SetKindsChooser(KindsChooser* chooser);
KindsChooser* GetKindsChooser();

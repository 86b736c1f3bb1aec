#pragma once
// The choosers behind marking by groups (752) and by kinds (757): the
// two-list dialogs at the given screen point, starting with nothing
// chosen, in the program's property font.

#include "dialogs/all_elem_dialog.h"
#include "model/groups/array_p_group.h"
#include "shell/mark_choosers.h"

class VexaView;

class GroupsChooserDialog : public GroupsChooser {
 public:
  bool Choose(owl::TWindow* parent, const owl::TPoint& screenPoint, GroupList& groups,
              std::vector<Group*>& chosen) override;

 private:
  // The dialog also posts its result to the parent: it must outlive the run.
  ArrayPGroup result_;
};

class KindsChooserDialog : public KindsChooser {
 public:
  bool Choose(owl::TWindow* parent, const owl::TPoint& screenPoint,
              std::vector<const ObjectDescriptor*>& chosen) override;

 private:
  AllElemDialog::Result result_;
};

// The groups window on the view's drawing (command 751).
void OpenGroupWindow(VexaView& view);

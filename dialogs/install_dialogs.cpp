#include "dialogs/install_dialogs.h"

#include "dialogs/group_list_property.h"
#include "dialogs/marking_choosers.h"
#include "model/properties/pd_kinds.h"
#include "shell/group_window_opener.h"

namespace {
GroupsChooserDialog groupsChooser;
KindsChooserDialog kindsChooser;
}  // namespace

void InstallDialogs() {
  GroupListPD::SetRowFactory(MakeGroupListRow);
  SetGroupsChooser(&groupsChooser);
  SetKindsChooser(&kindsChooser);
  SetGroupWindowOpener(OpenGroupWindow);
}

void RemoveDialogs() {
  SetGroupWindowOpener(nullptr);
  SetKindsChooser(nullptr);
  SetGroupsChooser(nullptr);
  GroupListPD::SetRowFactory(nullptr);
}

/*
 * Answers UM_GROUPS_CHOSEN for a property list box whose rows it does not own. For each
 * group-value row, the first chosen group the row does not yet offer and that holds a value for
 * the row's id supplies the current value and marks the row modified. The row then takes the whole
 * chosen set and is set up again, and the box repaints.
 */
#include "shell/dobj_prop_lb.h"

#include "model/groups/array_p_group.h"
#include "model/properties/group_property.h"
#include "model/properties/property_box.h"
#include "shell/program_messages.h"

DEFINE_RESPONSE_TABLE1(DObjPropLB, PropertyListBox)
  EV_MESSAGE(UM_GROUPS_CHOSEN, EvGroupsChosen),
END_RESPONSE_TABLE;

DObjPropLB::DObjPropLB(PropertyList* rows) : PropertyListBox(rows, nullptr, 0, 0, 0, kWidth, 150) {
  SetOwnsList(false);
}

LRESULT DObjPropLB::EvGroupsChosen(WPARAM, LPARAM lParam) {
  const auto* chosen = reinterpret_cast<const ArrayPGroup*>(lParam);
  if (!chosen || !List()) return 0;
  for (PropertyBox* row = List()->Head(); row; row = row->Next()) {
    auto* groupRow = dynamic_cast<UniGroupProp*>(row);
    if (!groupRow) continue;
    for (int i = 0; i < chosen->Count(); ++i) {
      Group* group = (*chosen)[i];
      if (!group || groupRow->Groups().Contains(group)) continue;
      if (void* value = group->GetProperty(row->Id())) {
        groupRow->SetCurrent(value);
        groupRow->SetModified(true);
        break;
      }
    }
    groupRow->SetGroups(*chosen);
    groupRow->Setup();
  }
  Invalidate();
  return 0;
}

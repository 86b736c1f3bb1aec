#pragma once
// The list box of the drawing view's property pop-ups: 250 pixels wide,
// over rows the view keeps. When groups are chosen for the objects, each
// group-value row offers the new groups and takes the value of the first
// new group that holds one.

#include "model/properties/property_list_box.h"

class DObjPropLB : public PropertyListBox {
 public:
  static constexpr int kWidth = 250;

  explicit DObjPropLB(PropertyList* rows);

  // lParam: the chosen groups (ArrayPGroup*).
  LRESULT EvGroupsChosen(WPARAM, LPARAM);

  DECLARE_RESPONSE_TABLE(DObjPropLB);
};

#pragma once
// The drop-down list editor of a list row.

#include "model/properties/list_property.h"
#include "model/properties/property_edit_cb.h"

template <class T>
class ListEdit;


template <>
class ListEdit<char> : public PropertyEditCB {
 public:
  ListEdit(owl::TWindow* listBox, ListProperty<char>* row, const owl::TRect& cell);

 protected:
  void SetupWindow() override;
  void StoreSelection() override;

 private:
  int itemHeight_;
};

#pragma once
// The drop-down list of a group-or-own row: one item per choice, drawn as
// the row draws that choice.

#include "model/properties/property_edit_cb.h"

class NProperty;

class NPEdit : public PropertyEditCB {
 public:
  NPEdit(owl::TWindow* listBox, NProperty* row, const owl::TRect& cell);
  void DrawItem(DRAWITEMSTRUCT& draw) override;

 protected:
  void SetupWindow() override;
  void StoreSelection() override;

 private:
  int itemHeight_;
};

#pragma once
// The owner-drawn drop-down lists of the colour and line-type rows.

#include "model/properties/property_edit_cb.h"

class ColorProperty;
class LineTypeProperty;

// One item per palette entry, drawn as swatch and name.
class ColorEdit : public PropertyEditCB {
 public:
  ColorEdit(owl::TWindow* listBox, ColorProperty* row, const owl::TRect& cell);
  void DrawItem(DRAWITEMSTRUCT& draw) override;

 protected:
  void SetupWindow() override;
  void StoreSelection() override;
  // The widest entry with its swatch: names wider than the cell show whole.
  int ItemsWidth(HDC dc) const override;

 private:
  int itemHeight_;
};

// The five line types, drawn as samples.
class LineTypeEdit : public PropertyEditCB {
 public:
  LineTypeEdit(owl::TWindow* listBox, LineTypeProperty* row, const owl::TRect& cell);
  void DrawItem(DRAWITEMSTRUCT& draw) override;

 protected:
  void SetupWindow() override;
  void StoreSelection() override;

 private:
  int itemHeight_;
};

// The item rectangle less a pixel at top and bottom, filled in the colours
// of its state; returns the text colour and sets back to the fill.
COLORREF PrepareEditItem(HDC dc, const DRAWITEMSTRUCT& draw, owl::TRect& rect, COLORREF& back);

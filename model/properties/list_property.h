#pragma once
// Rows that show one label of a fixed list and edit it in a drop-down
// list; the value is the index of the label, 255 undefined.

#include <cstdint>

#include "model/array.h"
#include "model/properties/value_row.h"
#include "model/vexa_string.h"

using LabelList = Vexa::Array<Vexa::String, char>;

// How list-like rows show their value: the label in navy at the cell's
// left + 2 and top + 1, opaque and clipped to the cell; nothing for null.
void PaintLabel(owl::TDC& dc, const owl::TRect& cell, const char* label);

template <class T>
class ListProperty;

template <>
class ListProperty<char> : public ValueRow<char> {
 public:
  ListProperty(int16_t id, const char* name, char* value, unsigned char flags, const LabelList* labels);

  int GetHeight() const override { return 25; }
  void PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed) override;
  owl::TWindow* CreateEditor(const owl::TRect& cell) override;
  const LabelList& Labels() const { return *labels_; }
  // The label of the value; null when undefined or beyond the labels.
  const char* Label();

 private:
  const LabelList* labels_;
};

// "Ne" (0) or "Da" (1).
class YesNoProperty : public ListProperty<char> {
 public:
  YesNoProperty(int16_t id, const char* name, char* value, unsigned char flags, owl::TWindow* parent = nullptr);
  static const LabelList& YesNoLabels();
};

#pragma once
// The fill type of a hatch (property 305): a row over a whole DSraf of
// which it reads and writes the fill type with its template. Choosing
// lines or symbols gives the row's hatch a copy of the template of the
// document's hatch defaults, and shows the defaults' spacing and angle in
// the rows beside it.

#include "annotation/hatch/d_sraf.h"
#include "model/array.h"
#include "model/properties/pd_kinds.h"
#include "model/properties/property_edit_cb.h"

class Drawing;

using FillTypeLabels = Vexa::Array<Vexa::String, int>;

class SrafTypPD : public PropertyDescriptor {
 public:
  // A null label ends the list early.
  SrafTypPD(const PropertyInfo& info, std::initializer_list<const char*> labels);

  PropertyBox* CreateEditor(void* value, PropObject* object, unsigned char flags, owl::TWindow* parent) const override;
  // A hatch without a fill type (255).
  void* NewValue() const override;
  void DeleteValue(void* value) const override { delete static_cast<DSraf*>(value); }
  // The fill type, one byte.
  bool WriteValue(Vexa::UFile& file, const void* value) const override;
  bool ReadValue(Vexa::UFile& file, void* value) const override;

 private:
  FillTypeLabels labels_;
};

class SrafTypProperty : public PropertyBox {
 public:
  SrafTypProperty(int16_t id, const char* name, DSraf* value, unsigned char flags, const FillTypeLabels* labels);

  DSraf& Value();
  const FillTypeLabels& Labels() const { return *labels_; }
  // The drawing of the hatch the value was taken from; null for none.
  Drawing* GetDrawing() const { return drawing_; }

  int GetHeight() const override { return 25; }
  void PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed) override;
  owl::TWindow* CreateEditor(const owl::TRect& cell) override;
  void* TakeValue(const void* source) override;
  void GetValue(void* destination) override;
  bool Equals(const void* value) override;
  void Clear() override { Value().ResetType(); }
  bool IsClear() override { return Value().fillType == DSraf::NoType; }

  // The choice of fill type index (see SrafTypEdit).
  void Choose(int index);

 private:
  // Back to the fill type shown before a choice that cannot be made, with
  // the user told why.
  void Refuse(unsigned char previous, bool wasModified, int textId, const char* text);
  void RebindNeighbour(int16_t id, const void* value);

  DSraf own_;
  const FillTypeLabels* labels_;
  Drawing* drawing_ = nullptr;
};

class SrafTypEdit : public PropertyEditCB {
 public:
  SrafTypEdit(owl::TWindow* listBox, SrafTypProperty* row, const owl::TRect& cell);

 protected:
  void SetupWindow() override;
  void StoreSelection() override;

 private:
  int itemHeight_;
};

#pragma once
// The font of a text (property 348): a row over a whole DText of which it
// reads and writes only trueType, fontName and fontElement, with a
// drop-down of the TrueType faces and vector font files.

#include "annotation/fonts/font_names.h"
#include "annotation/text/d_text.h"
#include "model/properties/pd_kinds.h"
#include "model/properties/property_edit_cb.h"

class FontPD : public PropertyDescriptor {
 public:
  // The names come from collect when an editor first needs them: listing
  // every installed face loads each one, which start-up need not wait for.
  FontPD(const PropertyInfo& info, FontNames (*collect)());

  const FontNames& Names() const;

  PropertyBox* CreateEditor(void* value, PropObject* object, unsigned char flags, owl::TWindow* parent) const override;
  // A text with an empty font name.
  void* NewValue() const override { return new DText; }
  void DeleteValue(void* value) const override { delete static_cast<DText*>(value); }
  // The 32 bytes of the font name.
  bool WriteValue(Vexa::UFile& file, const void* value) const override;
  bool ReadValue(Vexa::UFile& file, void* value) const override;

 private:
  FontNames (*collect_)();
  mutable FontNames names_;
  mutable bool collected_ = false;
};

class FontProperty : public PropertyBox {
 public:
  FontProperty(int16_t id, const char* name, DText* value, unsigned char flags, const FontNames* names);

  DText& Value();
  const FontNames& Names() const { return *names_; }

  int GetHeight() const override { return 25; }
  void PaintValue(owl::TDC& dc, const owl::TRect& cell, bool pressed) override;
  owl::TWindow* CreateEditor(const owl::TRect& cell) override;
  void* TakeValue(const void* source) override;
  void GetValue(void* destination) override;
  bool Equals(const void* value) override;
  void Clear() override { Value().SetFontName(""); }
  bool IsClear() override { return Value().fontName[0] == '\0'; }

  // Takes the listed name: the text becomes a vector text for a ".DAT"
  // file (its font found or loaded, the name cut to the font's base name)
  // and a TrueType text otherwise.
  void Choose(const char* listed);

 private:
  DText own_;
  const FontNames* names_;
};

class FontEdit : public PropertyEditCB {
 public:
  FontEdit(owl::TWindow* listBox, FontProperty* row, const owl::TRect& cell);

 protected:
  // The entry of the row's font selected, none when no entry stands for it.
  void SetupWindow() override;
  // Nothing selected, or the entry selected at the start, changes nothing.
  void StoreSelection() override;

 private:
  int itemHeight_;
  int initial_ = -1;
};

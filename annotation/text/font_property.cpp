/*
 * Edits a text's font as a property. FontPD gathers the font names the first time an editor asks
 * for them, creates FontProperty rows, and writes or reads the name as a fixed block of bytes. A
 * FontProperty works on the DText it was given or, when it has none, on its own copy, and copies
 * only the trueType, fontName and fontElement fields in and out. FontEdit fills a drop-down with
 * the names, selects the current font, and on a changed selection calls Choose, which decides
 * between a vector text and a TrueType text.
 */
#include "annotation/text/font_property.h"

#include <cstring>

#include "annotation/fonts/font_lists.h"
#include "model/ufile.h"
#include "platform/owl/dc.h"

namespace {

// The font name without folder and extension, as vector texts keep it.
void CutToBaseName(char* fontName) {
  // For example, "C:\fonts\ROMAN.DAT" leaves start just after the last backslash, memmove shifts
  // "ROMAN.DAT" together with its terminator down over the overlapping buffer, and cutting at the
  // last dot leaves "ROMAN".
  char* start = fontName;
  for (char* c = fontName; *c; ++c)
    if (*c == '\\' || *c == '/' || *c == ':') start = c + 1;
  std::memmove(fontName, start, std::strlen(start) + 1);
  if (char* dot = std::strrchr(fontName, '.')) *dot = '\0';
}

}  // namespace

FontPD::FontPD(const PropertyInfo& info, FontNames (*collect)())
    : PropertyDescriptor(info.id, PropertyName(info), info.width), collect_(collect) {}

const FontNames& FontPD::Names() const {
  // Uses the flag rather than an empty list, so collect_ runs once even when it finds no names.
  if (!collected_) {
    names_ = collect_();
    collected_ = true;
  }
  return names_;
}

PropertyBox* FontPD::CreateEditor(void* value, PropObject*, unsigned char flags, owl::TWindow*) const {
  // The row keeps a pointer to names_, which belongs to this descriptor.
  return new FontProperty(Id(), Name().CStr(), static_cast<DText*>(value), flags, &Names());
}

bool FontPD::WriteValue(Vexa::UFile& file, const void* value) const {
  file.Write(static_cast<const DText*>(value)->fontName, DText::FontNameSize);
  return true;
}

bool FontPD::ReadValue(Vexa::UFile& file, void* value) const {
  // The buffer is zeroed and its last byte forced to '\0', so a name that fills every byte is cut
  // by one character.
  char name[DText::FontNameSize] = {};
  file.Read(name, DText::FontNameSize);
  name[DText::FontNameSize - 1] = '\0';
  static_cast<DText*>(value)->SetFontName(name);
  return true;
}

FontProperty::FontProperty(int16_t id, const char* name, DText* value, unsigned char flags, const FontNames* names)
    : PropertyBox(id, name, value, flags), names_(names) {}

DText& FontProperty::Value() {
  void* value = GetValuePtr();
  // Without a value pointer, the row reads and writes its own copy.
  return value ? *static_cast<DText*>(value) : own_;
}

void FontProperty::PaintValue(owl::TDC& dc, const owl::TRect& cell, bool) {
  const DText& text = Value();
  PaintLabel(dc, cell, text.fontName[0] ? text.fontName : nullptr);
}

owl::TWindow* FontProperty::CreateEditor(const owl::TRect& cell) {
  // A list of zero or one names gets no editor.
  if (!names_ || names_->Count() < 2) return nullptr;
  return new FontEdit(Window(), this, cell);
}

void* FontProperty::TakeValue(const void* source) {
  const auto* text = static_cast<const DText*>(source);
  // Skips copying from its own copy, where the memcpy would overlap itself; either way own_ is
  // returned.
  if (text && text != &own_) {
    own_.trueType = text->trueType;
    std::memcpy(own_.fontName, text->fontName, DText::FontNameSize);
    own_.fontName[DText::FontNameSize - 1] = '\0';
    own_.fontElement = text->fontElement;
  }
  return &own_;
}

void FontProperty::GetValue(void* destination) {
  auto* text = static_cast<DText*>(destination);
  if (!text) return;
  const DText& value = Value();
  text->trueType = value.trueType;
  std::memcpy(text->fontName, value.fontName, DText::FontNameSize);
  text->fontElement = value.fontElement;
}

bool FontProperty::Equals(const void* value) {
  // A null value never compares equal; names are compared up to FontNameSize bytes.
  return value && std::strncmp(Value().fontName, static_cast<const DText*>(value)->fontName, DText::FontNameSize) == 0;
}

void FontProperty::Choose(const char* listed) {
  DText& text = Value();
  text.SetFontName(listed);
  // A TrueType choice keeps the listed name whole and leaves fontElement untouched.
  if (!IsVectorFontName(text.fontName)) {
    text.trueType = 1;
    return;
  }
  text.trueType = 0;
  // The element is looked up by the full listed name, before CutToBaseName removes the folder and
  // extension.
  text.fontElement = ObtainFontElement(text.fontName);
  CutToBaseName(text.fontName);
}

FontEdit::FontEdit(owl::TWindow* listBox, FontProperty* row, const owl::TRect& cell)
    : PropertyEditCB(listBox, row, cell.left - 2, cell.top - 2, cell.right - cell.left + 2,
                     cell.bottom - cell.top - 2, false),
      itemHeight_(cell.bottom - cell.top - 2) {}

void FontEdit::SetupWindow() {
  PropertyEditCB::SetupWindow();
  auto* row = static_cast<FontProperty*>(row_);
  for (const Vexa::String& name : row->Names()) AddString(name.CStr() ? name.CStr() : "");
  const DText& text = row->Value();
  // initial_ lets StoreSelection recognise an unchanged selection; the third argument tells
  // FindFontName whether the current text is a vector text.
  initial_ = FindFontName(row->Names(), text.fontName, !text.IsTrueType());
  SetSelIndex(initial_);
  FinishSetup(itemHeight_);
}

void FontEdit::StoreSelection() {
  auto* row = static_cast<FontProperty*>(row_);
  const int index = GetSelIndex();
  if (index < 0 || index == initial_) return;
  char listed[DText::FontNameSize] = {};
  // Copies at most FontNameSize - 1 bytes into a zeroed buffer, so the result stays terminated and
  // a longer entry is cut.
  std::strncpy(listed, GetString(index).c_str(), DText::FontNameSize - 1);
  // Picking the name the text already has neither marks the row modified nor calls Choose.
  if (std::strcmp(listed, row->Value().fontName) == 0) return;
  row->SetModified(true);
  row->Choose(listed);
}

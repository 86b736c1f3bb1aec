/*
 * Text rows turn their value into a short text for painting and an exact one for editing, and
 * parse edited text back. Empty text clears the value, except for strings. A text that does not
 * parse returns false, so the editor beeps and stays open.
 */
#include "model/properties/text_property.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "model/properties/number_text.h"
#include "model/properties/text_edit.h"
#include "platform/owl/dc.h"

namespace {

// At most size-1 chars are copied and the result is always terminated: "12345" with size 5 gives
// "1234".
void CopyText(const std::string& text, char* buffer, int size) {
  if (size <= 0) return;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

bool IsEmptyText(const char* text) { return !text || !*text; }

// The longest text a file string holds.
constexpr int kMaxTextLimit = 65535;

}  // namespace

void TextProperty::PaintValue(owl::TDC& dc, const owl::TRect& cell, bool) {
  // Painted values are cut to 199 chars.
  char buffer[200];
  GetText(buffer, sizeof buffer);
  dc.ExtTextOut(cell.left, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell, buffer);
}

owl::TWindow* TextProperty::CreateEditor(const owl::TRect& cell) { return new TextEdit(Window(), this, cell, TextLimit()); }

DoubleProperty::DoubleProperty(int16_t id, const char* name, double* value, unsigned char flags, owl::TWindow*)
    : ValueRow(UndefinedValue<double>(), id, name, value, flags) {}

void DoubleProperty::GetText(char* buffer, int size) {
  // A cleared value shows as empty text.
  CopyText(IsClear() ? std::string() : ShortNumberText(Value()), buffer, size);
}

void DoubleProperty::GetEditText(char* buffer, int size) {
  CopyText(IsClear() ? std::string() : ExactNumberText(Value()), buffer, size);
}

bool DoubleProperty::SetText(const char* text) {
  if (IsEmptyText(text)) {
    Clear();
    return true;
  }
  std::optional<double> number = ReadNumber(text, true);
  if (!number) return false;
  Value() = *number;
  return true;
}

IntProperty::IntProperty(int16_t id, const char* name, int16_t* value, unsigned char flags, owl::TWindow*)
    : ValueRow(kUndefined, id, name, value, flags) {}

void IntProperty::GetText(char* buffer, int size) {
  CopyText(IsClear() ? std::string() : std::to_string(Value()), buffer, size);
}

bool IntProperty::SetText(const char* text) {
  if (IsEmptyText(text)) {
    Clear();
    return true;
  }
  std::optional<int16_t> number = ReadInt16(text);
  if (!number) return false;
  Value() = *number;
  return true;
}

StringProperty::StringProperty(int16_t id, const char* name, Vexa::String* value, unsigned char flags, owl::TWindow*)
    : ValueRow(Vexa::String(""), id, name, value, flags) {}

void StringProperty::GetText(char* buffer, int size) {
  const char* text = Value().CStr();
  CopyText(text ? text : "", buffer, size);
}

bool StringProperty::SetText(const char* text) {
  // Strings are never cleared, and every text is taken; null stores an empty string.
  Value().Assign(text ? text : "");
  return true;
}

int StringProperty::TextLimit() {
  const char* text = Value().CStr();
  int length = text ? static_cast<int>(std::strlen(text)) : 0;
  // The limit counts the terminator.
  return std::clamp(length + 1, 100, kMaxTextLimit);
}

bool StringProperty::Equals(const void* value) {
  if (!value) return false;
  const char* mine = Value().CStr();
  const char* other = static_cast<const Vexa::String*>(value)->CStr();
  // Null counts as empty, so a null and an empty string compare equal.
  return std::strcmp(mine ? mine : "", other ? other : "") == 0;
}

AngleProperty::AngleProperty(int16_t id, const char* name, Angle* value, unsigned char flags, owl::TWindow*)
    : ValueRow(Angle(), id, name, value, flags) {}

void AngleProperty::GetText(char* buffer, int size) {
  CopyText(IsClear() ? std::string() : ShortNumberText(Value().Degrees()), buffer, size);
}

void AngleProperty::GetEditText(char* buffer, int size) {
  CopyText(IsClear() ? std::string() : ExactNumberText(Value().Degrees()), buffer, size);
}

bool AngleProperty::SetText(const char* text) {
  if (IsEmptyText(text)) {
    Clear();
    return true;
  }
  std::optional<double> degrees = ReadNumber(text, false);
  if (!degrees) return false;
  // Degrees and radians are both stored: 90 gives pi/2.
  Value() = Angle::FromParts(*degrees, *degrees * std::numbers::pi / 180.0);
  return true;
}

VPtProperty::VPtProperty(int16_t id, const char* name, VPt* value, unsigned char flags, owl::TWindow*)
    : ValueRow(VPt(), id, name, value, flags) {}

void VPtProperty::GetText(char* buffer, int size) {
  const VPt& p = Value();
  // A point shows as "(x,y)".
  CopyText(IsClear() ? std::string() : "(" + ShortNumberText(p.x) + "," + ShortNumberText(p.y) + ")", buffer, size);
}

void VPtProperty::GetEditText(char* buffer, int size) {
  const VPt& p = Value();
  CopyText(IsClear() ? std::string() : "(" + ExactNumberText(p.x) + "," + ExactNumberText(p.y) + ")", buffer, size);
}

bool VPtProperty::SetText(const char* text) {
  if (IsEmptyText(text)) {
    Clear();
    return true;
  }
  std::optional<VPt> point = ReadPoint(text);
  if (!point) return false;
  Value() = *point;
  return true;
}

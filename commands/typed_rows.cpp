#include "commands/typed_rows.h"

namespace {

constexpr unsigned char kCopyAndWriteBack = 3;

bool IsEmpty(const char* text) {
  if (!text) return true;
  while (*text == ' ' || *text == '\t') ++text;
  return *text == '\0';
}

}  // namespace

TypedNumberRow::TypedNumberRow(int16_t id, const char* name, double* value)
    : DoubleProperty(id, name, value, kCopyAndWriteBack) {}

bool TypedNumberRow::SetText(const char* text) { return !IsEmpty(text) && DoubleProperty::SetText(text); }

TypedAngleRow::TypedAngleRow(int16_t id, const char* name, Angle* value)
    : AngleProperty(id, name, value, kCopyAndWriteBack) {}

bool TypedAngleRow::SetText(const char* text) { return !IsEmpty(text) && AngleProperty::SetText(text); }

bool TypedFactorRow::SetText(const char* text) {
  const double before = Value();
  if (TypedNumberRow::SetText(text) && Value() != 0.0) return true;
  Value() = before;
  return false;
}

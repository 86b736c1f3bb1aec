/*
 * Rows for values that must be typed. Each one refuses empty or blank text and otherwise leaves
 * parsing to its base property. The factor and length rows keep the old value whenever a new one
 * is refused. The angle row drops whole turns, and the count row parses a decimal whole number
 * itself.
 */
#include "commands/typed_rows.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr unsigned char kCopyAndWriteBack = 3;

// Null or nothing but spaces and tabs counts as empty. For example, "  \t" is empty, while " 0" is
// not.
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

bool TypedAngleRow::SetText(const char* text) {
  if (IsEmpty(text) || !AngleProperty::SetText(text)) return false;
  // Whole turns change nothing, but an angle of many of them would swamp
  // every angle it is added to (an arc turned by 1e300 degrees keeps no
  // sweep): the turn is kept within one, degrees and radians alike.
  const double degrees = std::fmod(Value().Degrees(), 360.0);
  if (degrees != Value().Degrees()) Value() = Angle(degrees, true);
  return true;
}

TypedCountRow::TypedCountRow(int16_t id, const char* name, int* value)
    : ValueRow(0, id, name, value, kCopyAndWriteBack) {}

void TypedCountRow::GetText(char* buffer, int size) {
  if (size > 0) std::snprintf(buffer, static_cast<size_t>(size), "%d", Value());
}

bool TypedCountRow::SetText(const char* text) {
  if (IsEmpty(text)) return false;
  errno = 0;
  char* end = nullptr;
  const long long number = std::strtoll(text, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Trailing blanks are allowed, but any other leftover character is refused. For example, "12 "
  // is taken and "12a" is not. "3000000000" parses but is outside int, so it is refused.
  if (errno != 0 || !end || *end != '\0' || number < INT_MIN || number > INT_MAX) return false;
  Value() = static_cast<int>(number);
  return true;
}

bool TypedFactorRow::SetText(const char* text) {
  const double before = Value();
  if (TypedNumberRow::SetText(text) && Value() != 0.0) return true;
  // The base row has already stored the parsed value, so a refused 0 is undone here.
  Value() = before;
  return false;
}

bool TypedLengthRow::SetText(const char* text) {
  const double before = Value();
  if (TypedNumberRow::SetText(text) && Value() > ZeroLength) return true;
  // For example, "0.0000005" parses, is not above ZeroLength, and the earlier value is put back.
  Value() = before;
  return false;
}

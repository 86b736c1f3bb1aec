#pragma once
// Rows of a parameter pop-up whose value must be typed: an empty or
// refused text keeps the pop-up open (Enter acts as OK). Like every row of
// the pop-up they edit a copy and write it back only on OK.

#include <cstdint>

#include "model/properties/text_property.h"
#include "model/properties/undefined_values.h"

// A number that must be typed: an empty text is refused.
class TypedNumberRow : public DoubleProperty {
 public:
  TypedNumberRow(int16_t id, const char* name, double* value);
  bool SetText(const char* text) override;
};

// A scale factor that must be typed: an empty text and 0 (which would
// collapse the objects to a point) are refused.
class TypedFactorRow : public TypedNumberRow {
 public:
  using TypedNumberRow::TypedNumberRow;
  bool SetText(const char* text) override;
};

// A length that must be typed: an empty text and a value not above 1e-6,
// which counts as zero (no fillet or chamfer of it could ever be made), are
// refused.
class TypedLengthRow : public TypedNumberRow {
 public:
  static constexpr double ZeroLength = 1e-6;
  using TypedNumberRow::TypedNumberRow;
  bool SetText(const char* text) override;
  // Also the value the row came with: OK without typing refuses a zero.
  bool IsAcceptable() override { return Value() > ZeroLength; }
};

// An angle in degrees that must be typed: an empty text is refused, so
// degrees and radians always change together. Whole turns are dropped
// (400 reads as 40, -400 as -40).
class TypedAngleRow : public AngleProperty {
 public:
  TypedAngleRow(int16_t id, const char* name, Angle* value);
  bool SetText(const char* text) override;
};

// A count row never shows the undefined value; the row template still
// names one.
template <>
inline int UndefinedValue<int>() { return INT32_MIN; }

// A count that must be typed as a whole number within the range of int;
// the command checks the range it allows.
class TypedCountRow : public ValueRow<int, TextProperty> {
 public:
  TypedCountRow(int16_t id, const char* name, int* value);
  int GetValueWidth() const override { return 50; }
  void GetText(char* buffer, int size) override;
  bool SetText(const char* text) override;
  // A count is never undefined.
  void Clear() override {}
  bool IsClear() override { return false; }
};

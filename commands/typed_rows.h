#pragma once
// Rows of a parameter pop-up whose value must be typed: an empty or
// refused text keeps the pop-up open (Enter acts as OK). Like every row of
// the pop-up they edit a copy and write it back only on OK.

#include <cstdint>

#include "model/properties/text_property.h"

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

// An angle in degrees that must be typed: an empty text is refused, so
// degrees and radians always change together.
class TypedAngleRow : public AngleProperty {
 public:
  TypedAngleRow(int16_t id, const char* name, Angle* value);
  bool SetText(const char* text) override;
};

#pragma once
// The numbers of the settings form: a field's text is taken only when it
// is a whole number that fits the record it goes to (integers) or a finite
// number (reals, some of them above 0). Reals are written back as the
// shortest text that reads back as the same number.

#include <cstdint>
#include <optional>
#include <string>

struct IntField {
  int64_t low;
  int64_t high;
};
inline constexpr IntField kDecimalsField{0, 15};
inline constexpr IntField kPerCentField{-32768, 32767};
inline constexpr IntField kAutosaveField{0, 32767};

enum class RealField { Any, Positive };

// The whole text (blanks around it allowed) as a number of the field, or
// none.
std::optional<int64_t> ReadIntField(const std::string& text, IntField field);
std::optional<double> ReadRealField(const std::string& text, RealField field = RealField::Any);

// The shortest C-locale text of value that converts back to it exactly.
std::string RealText(double value);

#pragma once
// The value text of a dimension: a number printed with a fixed count of
// decimals, optionally without trailing zeros. Printed in the C locale
// whatever the user's locale, so the decimal point is always "." and the
// cut finds it; the text grows with the value and the precision (up to
// 255 decimals, values up to 1e308), never into a fixed buffer.

#include <string>

namespace Info {
class DimInfo;
}

// value with precision decimals; with cut, trailing "0"s after a decimal
// point go, then a trailing ".". Non-finite values print as "nan", "inf".
std::string FormatDimensionValue(double value, int precision, bool cut);

// An angle in degrees: the number as above, then "_G" (the text escape of
// the degree sign). No scale applies.
std::string FormatAngleValue(double degrees, int precision, bool cut);

// A measured length in the drawing's scale (value x denominator /
// numerator) with the defaults' precision and cut. A numerator of 0, or a
// numerator or denominator that is not finite, is set to 1 in the
// defaults first, so the document keeps a usable scale.
std::string LinearValueText(double value, Info::DimInfo& defaults);

#include "commands/dimension_value.h"

#include <charconv>
#include <cmath>

#include "model/defaults/dim_info.h"

std::string FormatDimensionValue(double value, int precision, bool cut) {
  if (precision < 0) precision = 0;
  // Digits before the point (at most 309), sign, point and the decimals;
  // grown once more should the guess ever be short.
  std::string text(static_cast<size_t>(precision) + 330, '\0');
  for (;;) {
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision);
    if (error == std::errc()) {
      text.resize(static_cast<size_t>(end - text.data()));
      break;
    }
    text.resize(text.size() * 2);
  }
  if (cut && text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

std::string FormatAngleValue(double degrees, int precision, bool cut) {
  return FormatDimensionValue(degrees, precision, cut) + "_G";
}

std::string LinearValueText(double value, Info::DimInfo& defaults) {
  // A scale is two positive numbers (the settings form takes no other); a
  // settings file or drawing that holds another reads as 1:1.
  auto usable = [](double part) { return std::isfinite(part) && part > 0.0; };
  if (!usable(defaults.scaleNom)) defaults.scaleNom = 1.0;
  if (!usable(defaults.scaleDen)) defaults.scaleDen = 1.0;
  const double scaled = value * defaults.scaleDen / defaults.scaleNom;
  return FormatDimensionValue(scaled, defaults.precision, defaults.cut != 0);
}

/*
 * Formats and reads the numbers of property rows through C-locale helpers and from_chars, so the
 * texts do not follow the program's locale. Every reader returns nullopt on failure rather than a
 * partial value.
 */
#include "model/properties/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/vpt.h"
#include "platform/win/c_locale.h"

std::string ShortNumberText(double value) {
  char buffer[64];
  platform::FormatC(buffer, sizeof buffer, "%lg", value);
  return buffer;
}

std::string ExactNumberText(double value) {
  char buffer[64];
  // Tries 6 to 17 significant digits and stops at the first text that reads back equal; e.g. 0.1
  // stops at 6 with "0.1".
  for (int precision = 6; precision <= 17; ++precision) {
    platform::FormatC(buffer, sizeof buffer, "%.*g", precision, value);
    if (platform::StrtodC(buffer) == value) break;
  }
  return buffer;
}

std::optional<double> ReadNumber(const char* text, bool acceptComma) {
  std::string copy(text ? text : "");
  if (acceptComma)
    for (char& c : copy)
      if (c == ',') c = '.';
  // The C locale's form whatever the program's locale is: from_chars knows
  // no decimal comma of the environment, and no "inf" or "nan" passes the
  // finiteness check. Leading blanks and a plus sign are allowed as before.
  const char* first = copy.c_str();
  const char* last = first + copy.size();
  while (first < last && (*first == ' ' || *first == '\t')) ++first;
  // A plus sign is skipped unless a minus follows it, so "+-1" keeps its "+" and fails; a lone "+"
  // leaves empty text, which fails too.
  if (first < last && *first == '+' && (first + 1 == last || first[1] != '-')) ++first;
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // The number must reach the end of the text, so "1.5x" or trailing blanks fail.
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int16_t> ReadInt16(const char* text) {
  if (!text) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  // errno is cleared first so that ERANGE can only come from this call. "-32768" is refused,
  // "-32767" and "32767" pass, and "40000" fails.
  if (end == text || *end != '\0' || errno == ERANGE || value <= INT16_MIN || value > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(value);
}

std::optional<VPt> ReadPoint(const char* text) {
  double x = 0, y = 0;
  // Both coordinates must be read; "(1,)" reads one and fails.
  if (!text || platform::ScanC(text, "(%lf,%lf)", &x, &y) != 2) return std::nullopt;
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return VPt(x, y);
}

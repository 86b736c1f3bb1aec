/*
 * Checks a user's record template against the allowed printf forms, then fills it with up to three
 * doubles: one call measures the length and a second call writes the text.
 */
#include "commands/cutter_record.h"

#include <cstdio>
#include <cstring>

#include "platform/win/c_locale.h"

namespace {

constexpr int kMaxDigits = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips up to kMaxDigits digits; false when there are more.
bool SkipDigits(const char*& c) {
  int digits = 0;
  while (IsDigit(*c)) {
    if (++digits > kMaxDigits) return false;
    ++c;
  }
  return true;
}

}  // namespace

bool IsCutterTemplate(const std::string& format, int arguments) {
  // An embedded NUL would end the walk early and hide the rest of the template from the check.
  if (format.find('\0') != std::string::npos) return false;
  int conversions = 0;
  for (const char* c = format.c_str(); *c; ++c) {
    if (*c != '%') continue;
    ++c;
    if (*c == '%') continue;
    while (*c && std::strchr("-+ #0", *c)) ++c;
    if (!SkipDigits(c)) return false;
    if (*c == '.') {
      ++c;
      if (!SkipDigits(c)) return false;
    }
    if (*c == 'l') ++c;
    // The !*c test is needed because strchr also finds the terminator; a template ending in a lone
    // "%" is rejected here.
    if (!*c || !std::strchr("fFeEgGaA", *c)) return false;
    if (++conversions > arguments) return false;
  }
  return true;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string FormatCutterRecord(const std::string& format, double a, double b, double c) {
  platform::CLocaleScope locale;
  const int size = std::snprintf(nullptr, 0, format.c_str(), a, b, c);
  if (size <= 0) return std::string();
  // One byte more for the terminator that snprintf writes; it is dropped after the write.
  std::string record(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(record.data(), record.size(), format.c_str(), a, b, c);
  record.resize(static_cast<size_t>(size));
  return record;
}
#pragma GCC diagnostic pop

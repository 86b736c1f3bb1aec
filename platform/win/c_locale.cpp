/*
 * Keeps number text in the C locale. One C locale object, made on the first call, is passed
 * straight to strtod_l, while formatting and scanning switch the calling thread to it for the call
 * and back.
 */
#include "platform/win/c_locale.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace platform {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// uselocale returns the thread's previous locale, which the destructor puts back.
CLocaleScope::CLocaleScope() : previous_(uselocale(CLocale())) {}

CLocaleScope::~CLocaleScope() { uselocale(previous_); }

int FormatC(char* buffer, std::size_t size, const char* format, ...) {
  CLocaleScope scope;
  va_list args;
  va_start(args, format);
  const int result = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  return result;
}

int ScanC(const char* text, const char* format, ...) {
  CLocaleScope scope;
  va_list args;
  va_start(args, format);
  const int result = std::vsscanf(text, format, args);
  va_end(args);
  return result;
}

double StrtodC(const char* text, char** end) { return strtod_l(text, end, CLocale()); }

}  // namespace platform

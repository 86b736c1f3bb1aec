#pragma once
// Numbers in the C locale. Every number the program shows, reads, writes or
// prints has a decimal point, whatever locale the toolkit or a library has
// set for the process (users run under decimal-comma locales), so number
// texts go through these rather than through the process locale.

#include <locale.h>

#include <cstddef>

namespace platform {

// The C locale, for the *_l functions (strtod_l, strtol_l).
locale_t CLocale();

// The calling thread uses the C locale while one of these lives; for the
// rare format that is not known when compiling.
class CLocaleScope {
 public:
  CLocaleScope();
  ~CLocaleScope();
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

// As snprintf.
int FormatC(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// As sscanf: the number of fields assigned, EOF when the text ends first.
int ScanC(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));
// As strtod.
double StrtodC(const char* text, char** end = nullptr);

}  // namespace platform

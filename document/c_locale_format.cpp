/*
 * ScanC and FormatC run vsscanf and vsnprintf while the calling thread is switched to the C
 * locale. A scope object does the switch and restores the thread's previous locale when the call
 * returns. The C locale object is made once and kept for the rest of the process.
 */
#include "document/c_locale_format.h"

#include <locale.h>

#include <cstdarg>
#include <cstdio>

namespace Vexa {

namespace {

locale_t CLocale() {
  // Made at the first call; the initialisation of a function-local static happens once, even
  // across threads.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Switches the calling thread to the C locale for its lifetime.
class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  // Puts back whatever the thread used before, which may be the global locale.
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

int ScanC(const char* text, const char* format, ...) {
  CLocaleScope scope;
  va_list args;
  va_start(args, format);
  const int result = std::vsscanf(text, format, args);
  va_end(args);
  return result;
}

int FormatC(char* buffer, std::size_t size, const char* format, ...) {
  CLocaleScope scope;
  va_list args;
  va_start(args, format);
  const int result = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  return result;
}

}  // namespace Vexa

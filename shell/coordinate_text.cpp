#include "shell/coordinate_text.h"

#include "platform/win/c_locale.h"

void FormatCoordinates(double x, double y, char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  // From the usual form to ever shorter ones; the last one always fits a
  // field the status bar gives the text.
  static const char* const kForms[] = {"(%6.2f,%6.2f)", "(%.9g,%.9g)", "(%.6g,%.6g)", "(%.3g,%.3g)"};
  for (const char* form : kForms) {
    const int length = platform::FormatC(buffer, size, form, x, y);
    if (length >= 0 && static_cast<size_t>(length) < size) return;
  }
  buffer[0] = '\0';
}

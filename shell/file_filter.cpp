#include "shell/file_filter.h"

#include <cstring>
#include <strings.h>

int FilterIndexOfExtension(const char* filter, const char* extension) {
  constexpr size_t kExtensionLength = 4;
  if (!filter || !extension || std::strlen(extension) != kExtensionLength) return -1;
  int index = 0;
  const char* p = filter;
  while (*p) {
    // The description, then the pattern up to its bar (or the end).
    const char* bar = std::strchr(p, '|');
    if (!bar) return -1;
    const char* pattern = bar + 1;
    const char* patternEnd = std::strchr(pattern, '|');
    const size_t length = patternEnd ? static_cast<size_t>(patternEnd - pattern) : std::strlen(pattern);
    // A short pattern is an entry that matches nothing.
    if (length > kExtensionLength && strncasecmp(pattern + 1, extension, kExtensionLength) == 0) return index;
    ++index;
    if (!patternEnd) break;
    p = patternEnd + 1;
  }
  return -1;
}

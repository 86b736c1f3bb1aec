#pragma once
// sscanf and snprintf in the C locale: settings texts always use a decimal
// point, whatever locale the toolkit has set for the user.

#include <cstddef>

namespace Vexa {

// As sscanf: the number of fields assigned, EOF when the text ends first.
int ScanC(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));
// As snprintf.
int FormatC(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

}  // namespace Vexa

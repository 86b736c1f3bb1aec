#pragma once
// The program's text is Windows-1250 ("ANSI"). These conversions are used
// only where text crosses into the toolkit or the file system.

#include <string>
#include <string_view>

namespace cp1250 {

// The Unicode code point of one CP1250 byte. The five bytes that CP1250
// leaves unassigned map to the C1 control with the same number, so every
// byte survives a round trip.
char32_t ToUnicode(unsigned char c);

// The CP1250 byte of a code point, or `fallback` when CP1250 has none.
char FromUnicode(char32_t u, char fallback = '?');

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text, char fallback = '?');
std::string ToUtf8(std::string_view text);
// Invalid UTF-8 sequences become `fallback`.
std::string FromUtf8(std::string_view text, char fallback = '?');

}  // namespace cp1250

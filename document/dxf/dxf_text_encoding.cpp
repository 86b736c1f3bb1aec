#include "document/dxf/dxf_text_encoding.h"

#include <array>

#include "document/dxf/dxf_pair_reader.h"
#include "platform/win/codepage.h"

namespace {

// Code points of CP1252 bytes 0x80..0x9F; the rest of its upper half is
// Latin-1.
constexpr std::array<char16_t, 32> kCp1252Controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code point of "\U+XXXX" at text[i], or -1.
long UnicodeEscape(std::string_view text, size_t i) {
  if (i + 7 > text.size() || text[i] != '\\' || (text[i + 1] != 'U' && text[i + 1] != 'u') || text[i + 2] != '+')
    return -1;
  long value = 0;
  for (size_t k = i + 3; k < i + 7; ++k) {
    const int digit = HexDigit(text[k]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

bool PlainAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\\') return false;
  return true;
}

}  // namespace

void DxfTextEncoding::SetVersion(std::string_view version) {
  version = TrimBlanks(version);
  // "AC1021" (2007) and later compare above "AC1020".
  utf8_ = version.size() == 6 && version.substr(0, 2) == "AC" && version > "AC1020";
  if (utf8_) charset_ = Charset::Utf8;
}

void DxfTextEncoding::SetCodePage(std::string_view codePage) {
  if (utf8_) return;
  codePage = TrimBlanks(codePage);
  if (EqualsNoCase(codePage, "ANSI_1252")) charset_ = Charset::Cp1252;
  else if (EqualsNoCase(codePage, "ANSI_1250")) charset_ = Charset::Cp1250;
}

std::string DxfTextEncoding::ToProgram(std::string_view text) const {
  if (PlainAscii(text)) return std::string(text);
  std::string decoded;
  if (charset_ == Charset::Utf8) {
    decoded = cp1250::FromUtf8(text);
  } else if (charset_ == Charset::Cp1252) {
    decoded.reserve(text.size());
    for (const char c : text) {
      const unsigned char byte = static_cast<unsigned char>(c);
      const char32_t u = byte < 0x80 ? byte : byte < 0xA0 ? kCp1252Controls[byte - 0x80] : byte;
      decoded += cp1250::FromUnicode(u);
    }
  } else {
    decoded.assign(text);
  }
  if (decoded.find('\\') == std::string::npos) return decoded;
  std::string result;
  result.reserve(decoded.size());
  for (size_t i = 0; i < decoded.size(); ++i) {
    const long u = UnicodeEscape(decoded, i);
    if (u < 0) {
      result += decoded[i];
      continue;
    }
    result += cp1250::FromUnicode(static_cast<char32_t>(u));
    i += 6;
  }
  return result;
}

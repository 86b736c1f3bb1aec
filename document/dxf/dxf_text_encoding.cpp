/*
 * Converts the bytes of DXF texts and names to code points, and from code points to the program's
 * CP1250. The header reader calls SetVersion and SetCodePage, which choose an iconv converter.
 * Decode turns bytes into UTF-32 code points through that converter, or byte by byte through the
 * CP1250 table when no converter is open or the text is plain ASCII. It then resolves \U+XXXX
 * escapes. ToProgram and AppendCp1250 map code points back to CP1250 and count each character that
 * becomes '?'. replaced_ is mutable so that these const methods can count.
 */
#include "document/dxf/dxf_text_encoding.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "document/dxf/dxf_pair_reader.h"
#include "platform/win/codepage.h"

namespace {

// iconv_open returns (iconv_t)-1 on failure, and the same value marks "no converter" throughout
// this file.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// The code point of "\U+XXXX" at text[i], or -1.
long UnicodeEscape(std::u32string_view text, size_t i) {
  // An escape needs seven characters: a backslash, U or u, '+', then exactly four hex digits. For
  // example, "\U+0041" gives 0x41.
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
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool AllDigits(std::string_view text) {
  // Only 1 to 5 decimal digits are accepted as a page number.
  if (text.empty() || text.size() > 5) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The iconv name of a $DWGCODEPAGE value; empty when it names none we read.
std::string IconvName(std::string_view codePage) {
  std::string upper(codePage);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  std::string_view name(upper);
  // For example, "ansi_1251" is upper-cased and becomes "CP1251", and "DOS850" becomes "CP850".
  if (name.substr(0, 5) == "ANSI_" && AllDigits(name.substr(5))) return "CP" + std::string(name.substr(5));
  if (name.substr(0, 3) == "DOS" && AllDigits(name.substr(3))) return "CP" + std::string(name.substr(3));
  // substr(8) skips whatever character sits at index 7, so "ISO8859-2" gives "ISO-8859-2". The
  // size > 8 test requires at least one digit.
  if (name.substr(0, 7) == "ISO8859" && name.size() > 8 && AllDigits(name.substr(8)))
    return "ISO-8859-" + std::string(name.substr(8));
  if (name == "UTF8" || name == "UTF-8") return "UTF-8";
  return {};
}

}  // namespace

DxfTextEncoding::~DxfTextEncoding() {
  if (converter_ != kNoConverter) iconv_close(converter_);
}

bool DxfTextEncoding::Open(const std::string& charset) {
  // The target is little-endian UTF-32, so Decode can assemble each code point from its bytes in a
  // fixed order on any host.
  const iconv_t converter = iconv_open("UTF-32LE", charset.c_str());
  if (converter == kNoConverter) return false;
  // The old converter is closed only after the new one opened, so a failed Open keeps the previous
  // conversion.
  if (converter_ != kNoConverter) iconv_close(converter_);
  converter_ = converter;
  charset_ = charset;
  return true;
}

void DxfTextEncoding::SetVersion(std::string_view version) {
  version = TrimBlanks(version);
  // "AC1021" (2007) and later compare above "AC1020".
  utf8_ = version.size() == 6 && version.substr(0, 2) == "AC" && version > "AC1020";
  if (utf8_) Open("UTF-8");
}

void DxfTextEncoding::SetCodePage(std::string_view codePage) {
  if (utf8_) return;
  const std::string charset = IconvName(TrimBlanks(codePage));
  // CP1250 is read through the built-in table, so an open converter is closed. An unknown name
  // leaves whatever conversion was already chosen.
  if (charset.empty() || charset == "CP1250") {
    if (charset == "CP1250" && converter_ != kNoConverter) {
      iconv_close(converter_);
      converter_ = kNoConverter;
      charset_.clear();
    }
    return;
  }
  Open(charset);
}

std::u32string DxfTextEncoding::Decode(std::string_view text) const {
  std::u32string decoded;
  decoded.reserve(text.size());
  // ASCII bytes are taken to read the same in every accepted character set, so the table is used
  // for them.
  if (converter_ == kNoConverter || PlainAscii(text)) {
    for (const char c : text) decoded += cp1250::ToUnicode(static_cast<unsigned char>(c));
  } else {
    // The shift state is reset so that each text decodes on its own.
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    std::vector<char32_t> chunk(text.size() + 4);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
      char* out = reinterpret_cast<char*>(chunk.data());
      size_t outLeft = chunk.size() * sizeof(char32_t);
      const size_t result = iconv(converter_, &in, &inLeft, &out, &outLeft);
      const size_t produced = (chunk.size() * sizeof(char32_t) - outLeft) / sizeof(char32_t);
      for (size_t i = 0; i < produced; ++i) {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&chunk[i]);
        decoded += static_cast<char32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<char32_t>(bytes[3]) << 24);
      }
      if (result != static_cast<size_t>(-1)) break;
      // When the chunk is full, what was produced has already been appended, so the loop simply
      // converts the rest.
      if (errno == E2BIG) continue;
      // An invalid or cut sequence: one byte becomes '?', the rest goes on.
      decoded += U'?';
      ++replaced_;
      // One input byte is skipped and the state is reset before going on.
      ++in;
      --inLeft;
      iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    }
  }
  // Escapes are resolved after decoding, so they work under every character set.
  if (decoded.find(U'\\') == std::u32string::npos) return decoded;
  std::u32string result;
  result.reserve(decoded.size());
  for (size_t i = 0; i < decoded.size(); ++i) {
    const long u = UnicodeEscape(decoded, i);
    if (u < 0) {
      result += decoded[i];
      continue;
    }
    result += static_cast<char32_t>(u);
    // The loop's own ++i makes the seven characters of the escape.
    i += 6;
  }
  return result;
}

void DxfTextEncoding::AppendCp1250(std::string& out, char32_t u) const {
  const char c = cp1250::FromUnicode(u, '\0');
  // FromUnicode returns '\0' for a code point CP1250 lacks. U+0000 itself is kept as a byte.
  if (c == '\0' && u != 0) {
    out += '?';
    ++replaced_;
    return;
  }
  out += c;
}

std::string DxfTextEncoding::ToProgram(std::string_view text) const {
  // With no converter and no backslash, the bytes already are CP1250 and are returned as they
  // stand.
  if (converter_ == kNoConverter && text.find('\\') == std::string_view::npos) return std::string(text);
  std::string result;
  result.reserve(text.size());
  for (const char32_t u : Decode(text)) AppendCp1250(result, u);
  return result;
}

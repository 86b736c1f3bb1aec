/*
 * Splits a DXF file's lines into group pairs and reads each pair's value as a keyword, a real or
 * an integer. Next takes two lines per pair from the line reader and parses the code with
 * std::from_chars, which ignores the locale. Code, Value, Keyword, Real and Int all work on the
 * pair that Next read last. EqualsNoCase and TrimBlanks are shared with the other DXF readers.
 */
#include "document/dxf/dxf_pair_reader.h"

#include <charconv>
#include <limits>

#include "model/outside_numbers.h"

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only ASCII letters are folded, so bytes above 0x7F must match exactly.
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Every byte at or below the space counts as a blank, control characters included. The bytes are
// compared unsigned, so bytes above 0x7F never count as blanks.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  text = TrimBlanks(text);
  // from_chars does not accept a leading '+', so one is dropped here. "+5" reads as 5, while "+-5"
  // is still refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The whole trimmed text must be the number. Reading "1.5" as an integer stops at '.', so ptr is
  // not end and the parse fails.
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool DxfPairReader::Next() {
  std::string_view line;
  if (!lines_.Next(line)) return false;
  int32_t code = -1;
  if (!ParseNumber(line, code)) code = -1;
  // When the value line is missing, code_ is left unchanged and still holds the previous pair's
  // code.
  if (!lines_.Next(value_)) {
    damaged_ = true;
    return false;
  }
  code_ = code;
  return true;
}

bool DxfPairReader::Is(int code, std::string_view name) const { return code_ == code && EqualsNoCase(Keyword(), name); }

std::string_view DxfPairReader::Keyword() const { return TrimBlanks(value_); }

double DxfPairReader::Real() const {
  double value = 0;
  Real(value);
  return value;
}

bool DxfPairReader::Real(double& value) const {
  value = 0;
  std::string_view text = TrimBlanks(value_);
  char copy[64];
  // from_chars only accepts '.', so commas are replaced in a local copy. "1,5" reads as 1.5. A
  // text of 64 bytes or more that holds a comma is refused. "1,2,3" becomes "1.2.3", which fails
  // the whole-text check.
  if (text.find(',') != std::string_view::npos) {
    if (text.size() >= sizeof copy) return false;
    for (size_t i = 0; i < text.size(); ++i) copy[i] = text[i] == ',' ? '.' : text[i];
    text = std::string_view(copy, text.size());
  }
  // A number that is infinite or no number at all reads as 0, as one that
  // cannot be read; the entities that cannot do without it are left out.
  double parsed = 0;
  if (!ParseNumber(text, parsed) || !Vexa::IsDrawingNumber(parsed)) return false;
  value = parsed;
  return true;
}

int32_t DxfPairReader::Int() const {
  int32_t value = 0;
  if (ParseNumber(value_, value)) return value;
  // Some programs write integers as reals ("1.0").
  const double real = Real();
  // The fallback truncates toward zero: "2.7" gives 2, and "-1.0" gives -1. A real outside the
  // int32 range, such as "3e10", gives 0.
  if (real >= std::numeric_limits<int32_t>::min() && real <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(real);
  return 0;
}

/*
 * Buffers SVG output in memory; for a file sink, Append writes the buffer out once it reaches 64
 * KiB. Numbers pass through WrittenNumber and a clamp before formatting. Text goes byte by byte
 * from CP1250 to a code point, then through XML escaping.
 */
#include "document/svg/svg_sink.h"

#include <cerrno>
#include <charconv>

#include "model/file_exceptions.h"
#include "model/written_numbers.h"
#include "platform/win/codepage.h"

namespace svg {
namespace {

// The buffer is written out once it holds this much.
constexpr size_t kFlushSize = 1 << 16;

}  // namespace

bool IsXmlChar(char32_t code) {
  if (code == 0x9 || code == 0xA || code == 0xD) return true;
  if (code < 0x20) return false;
  if (code >= 0xD800 && code <= 0xDFFF) return false;
  if (code == 0xFFFE || code == 0xFFFF) return false;
  return code <= 0x10FFFF;
}

Sink::Sink(std::FILE* file) : file_(file) { buffer_.reserve(file ? kFlushSize * 2 : 4096); }

void Sink::Append(std::string_view bytes) {
  buffer_.append(bytes);
  if (file_ && buffer_.size() >= kFlushSize) Flush();
}

// Lines before the last go straight into the buffer, and only the tail goes through Append. So a
// flush happens at most once per call, after the whole markup is buffered. For example, "a\nb"
// buffers "a\r\n" and then "b".
Sink& Sink::operator<<(std::string_view markup) {
  size_t start = 0;
  for (size_t nl = markup.find('\n'); nl != std::string_view::npos; nl = markup.find('\n', start)) {
    buffer_.append(markup.substr(start, nl - start));
    buffer_.append("\r\n");
    start = nl + 1;
  }
  Append(markup.substr(start));
  return *this;
}

Sink& Sink::operator<<(char c) { return *this << std::string_view(&c, 1); }

// The clamp keeps fixed-format text within the 48-byte array. If to_chars still fails, "0" is
// written. A value such as -0.004 prints as "-0.00", which loses its sign here.
Sink& Sink::Number(double value, int decimals) {
  value = Vexa::WrittenNumber(value);
  if (value > MaxCoordinate) value = MaxCoordinate;
  if (value < -MaxCoordinate) value = -MaxCoordinate;
  char text[48];
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return *this << "0";
  std::string_view printed(text, static_cast<size_t>(end - text));
  // "-0.00": one form of zero.
  if (printed.front() == '-' && printed.find_first_not_of("-0.") == std::string_view::npos) printed.remove_prefix(1);
  Append(printed);
  return *this;
}

Sink& Sink::Int(long value) {
  char text[24];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  (void)error;
  Append(std::string_view(text, static_cast<size_t>(end - text)));
  return *this;
}

Sink& Sink::CodePoint(char32_t code) {
  if (!IsXmlChar(code)) return *this;
  switch (code) {
    case '&': return *this << "&amp;";
    case '<': return *this << "&lt;";
    case '>': return *this << "&gt;";
    case '\'': return *this << "&apos;";
    case '"': return *this << "&quot;";
    default: break;
  }
  if (code >= 0x20 && code < 0x7F) return *this << static_cast<char>(code);
  *this << "&#";
  Int(static_cast<long>(code));
  return *this << ';';
}

Sink& Sink::Escaped(std::string_view cp1250) {
  for (char c : cp1250) CodePoint(cp1250::ToUnicode(static_cast<unsigned char>(c)));
  return *this;
}

// errno is read before the buffer is cleared. The buffer is emptied even when the write fails, so
// after the exception is caught no stale bytes remain.
void Sink::Flush() {
  if (!file_ || buffer_.empty()) return;
  const size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
  const bool complete = written == buffer_.size() && std::fflush(file_) == 0;
  const int error = errno;
  buffer_.clear();
  if (!complete) throw Vexa::WriteException(error);
}

}  // namespace svg

#pragma once
// The one road into an SVG file: every writer of the export goes through a
// sink. It formats numbers in the C locale (whatever locale the toolkit
// set), ends lines with CR LF, escapes text and attribute values, writes
// ASCII only (CP1250 bytes above 0x7F become character references of their
// Unicode value) and keeps numbers finite and bounded. A write that does not
// reach the file throws Vexa::WriteException.
//
// Output is buffered and written in large blocks, so writing hundreds of
// thousands of elements costs no system call per element.

#include <cstdio>
#include <string>
#include <string_view>

namespace svg {

class Sink {
 public:
  // Numbers beyond this are clamped: a million kilometres and more in
  // millimetres, far beyond any surveyed drawing, so real geometry is
  // written as it is.
  static constexpr double MaxCoordinate = 1e15;

  // Writes into file (not owned; null collects the output in memory only).
  explicit Sink(std::FILE* file = nullptr);
  ~Sink() = default;
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // Markup as written; each '\n' becomes CR LF.
  Sink& operator<<(std::string_view markup);
  Sink& operator<<(char c);
  // A number with the given decimals, as every writer writes a number
  // (model/written_numbers.h), clamped to +-MaxCoordinate, and a value that prints as zero prints
  // as "0.00" (never "-0.00").
  Sink& Number(double value, int decimals = 2);
  // A number that SVG does not allow to be negative (radii, sizes, widths).
  Sink& Size(double value, int decimals = 2) { return Number(value < 0 ? -value : value, decimals); }
  Sink& Int(long value);
  // CP1250 text as element content or attribute value: '&', '<', '>', '\''
  // and '"' escaped, bytes above 0x7F as character references of their
  // Unicode value, control characters that XML forbids dropped.
  Sink& Escaped(std::string_view cp1250);
  // One Unicode character as a character reference (or as itself when it
  // is printable ASCII that needs no escape); characters XML forbids are
  // dropped.
  Sink& CodePoint(char32_t code);

  // Writes the buffer to the file; throws Vexa::WriteException on failure.
  void Flush();
  // Everything written so far, for an in-memory sink.
  const std::string& Buffered() const { return buffer_; }

 private:
  void Append(std::string_view bytes);

  std::FILE* file_;
  std::string buffer_;
};

// Whether XML 1.0 allows the character in a document.
bool IsXmlChar(char32_t code);

}  // namespace svg

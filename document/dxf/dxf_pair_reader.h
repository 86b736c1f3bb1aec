#pragma once
// The group pairs of a DXF file: a line with the group code, then a line
// with its value. Numbers are parsed in the C locale: a value that is not
// a finite number reads as 0 and counts as bad.

#include <cstdint>
#include <string_view>

#include "document/dxf/dxf_line_reader.h"

class DxfPairReader {
 public:
  explicit DxfPairReader(DxfLineReader& lines) : lines_(lines) {}

  // Reads the next pair; false when the file has no further pair. A file
  // that ends between a code and its value marks the reader damaged.
  bool Next();
  bool Damaged() const { return damaged_; }

  // A code line that is not a number gives code -1.
  int Code() const { return code_; }
  std::string_view Value() const { return value_; }
  // Whether this pair has the code and, trailing blanks left out, the value
  // name in any letter case.
  bool Is(int code, std::string_view name) const;
  // The value as a keyword: without leading and trailing blanks.
  std::string_view Keyword() const;

  // The value as a real: ',' counts as '.'; 0 unless finite.
  double Real() const;
  // The same, false (value 0) when the value is not a usable real.
  bool Real(double& value) const;
  // The value as an integer; 0 unless it is one within +-2^31.
  int32_t Int() const;

 private:
  DxfLineReader& lines_;
  int code_ = -1;
  std::string_view value_;
  bool damaged_ = false;
};

// Equality of ASCII texts regardless of letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);
// The text without leading and trailing blanks, tabs and other controls.
std::string_view TrimBlanks(std::string_view text);

#pragma once
// The group pairs of a DXF file written through a 64 KiB buffer: codes
// right-aligned in three columns, integers in six, reals with six
// decimals in the C locale (beyond 1e15 and below a millionth in their
// shortest exact form), every line ended by CR LF. A failed write
// throws Vexa::WriteException.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/vpt.h"

class DxfOutput {
 public:
  static constexpr size_t BlockSize = 64 * 1024;
  // Longer string values are cut.
  static constexpr size_t MaxString = 255;

  // The file stays the caller's.
  explicit DxfOutput(std::FILE* file);
  DxfOutput(const DxfOutput&) = delete;
  DxfOutput& operator=(const DxfOutput&) = delete;

  // A string value: cut at MaxString bytes, line ends and other controls
  // become blanks, so a value never spans lines.
  void String(int code, std::string_view value);
  void Int(int code, long value);
  void Real(int code, double value);
  // Codes 10 + n and 20 + n.
  void Point(int n, const VPt& p);

  // Writes out what the buffer holds.
  void Flush();

 private:
  void Code(int code);
  void Reserve(size_t bytes);

  std::FILE* file_;
  std::string buffer_;
};

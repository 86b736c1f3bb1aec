#include "document/dxf/dxf_output.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <string_view>
#include <cstdio>

#include "model/file_exceptions.h"
#include "model/written_numbers.h"

DxfOutput::DxfOutput(std::FILE* file) : file_(file) { buffer_.reserve(BlockSize + 512); }

void DxfOutput::Reserve(size_t bytes) {
  if (buffer_.size() + bytes > BlockSize) Flush();
}

void DxfOutput::Flush() {
  if (buffer_.empty()) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) throw Vexa::WriteException(errno);
  buffer_.clear();
}

namespace {

// The number right-aligned in width columns.
void AppendAligned(std::string& out, long value, int width) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const int length = static_cast<int>(result.ptr - digits);
  if (length < width) out.append(static_cast<size_t>(width - length), ' ');
  out.append(digits, result.ptr);
}

}  // namespace

void DxfOutput::Code(int code) {
  AppendAligned(buffer_, code, 3);
  buffer_ += "\r\n";
}

void DxfOutput::String(int code, std::string_view value) {
  if (value.size() > MaxString) value = value.substr(0, MaxString);
  Reserve(value.size() + 16);
  Code(code);
  for (const char c : value) buffer_ += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
  buffer_ += "\r\n";
}

void DxfOutput::Int(int code, long value) {
  Reserve(48);
  Code(code);
  AppendAligned(buffer_, value, 6);
  buffer_ += "\r\n";
}

void DxfOutput::Real(int code, double value) {
  Reserve(64);
  Code(code);
  value = Vexa::WrittenNumber(value);
  char digits[48];
  // Beyond 1e15 a double holds no decimals, and in six decimals the largest
  // would take over 300 characters, more than many readers hold in a value
  // line: such a value is written in its shortest exact form.
  const bool huge = std::fabs(value) >= 1e15;
  auto result = huge ? std::to_chars(digits, digits + sizeof digits, value)
                     : std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
  // Six decimals turn a tiny value into 0, which DXF refuses where a value
  // must not be 0 (an ellipse's axes): such a value keeps its digits.
  if (value != 0 && std::string_view(digits, result.ptr).find_first_of("123456789") == std::string_view::npos)
    result = std::to_chars(digits, digits + sizeof digits, value);
  buffer_.append(digits, result.ptr);
  buffer_ += "\r\n";
}

void DxfOutput::Point(int n, const VPt& p) {
  Real(10 + n, p.x);
  Real(20 + n, p.y);
}

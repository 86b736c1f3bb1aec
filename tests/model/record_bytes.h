#pragma once
// Record bytes written out by hand for golden-byte tests: little-endian
// numbers, fixed character fields and counted strings.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class RecordBytes {
 public:
  RecordBytes& U8(unsigned char v) {
    bytes.push_back(v);
    return *this;
  }
  RecordBytes& U16(uint16_t v) {
    U8(static_cast<unsigned char>(v));
    return U8(static_cast<unsigned char>(v >> 8));
  }
  RecordBytes& Doubles(std::initializer_list<double> values) {
    for (double v : values) {
      const auto raw = std::bit_cast<std::array<unsigned char, 8>>(v);
      bytes.insert(bytes.end(), raw.begin(), raw.end());
    }
    return *this;
  }
  // A fixed field of n bytes: the text and zeros after it.
  RecordBytes& Chars(const std::string& text, size_t n) {
    std::vector<unsigned char> field(n, 0);
    std::copy(text.begin(), text.end(), field.begin());
    bytes.insert(bytes.end(), field.begin(), field.end());
    return *this;
  }
  // A 16-bit length and the characters.
  RecordBytes& String(const std::string& text) {
    U16(static_cast<uint16_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  std::vector<unsigned char> bytes;
};

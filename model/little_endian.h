#pragma once
// Numbers in the little-endian byte order that every file of the program
// and of the formats it exchanges uses.

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstring>

namespace Vexa {

// Integers and floating-point numbers; a flag is written as a byte.
template <class T>
concept FileNumber = (std::integral<T> || std::floating_point<T>) && !std::same_as<T, bool>;

template <class T>
  requires FileNumber<T>
T FromLittleEndian(const unsigned char* bytes) {
  std::array<unsigned char, sizeof(T)> raw;
  std::memcpy(raw.data(), bytes, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
  return std::bit_cast<T>(raw);
}

template <class T>
  requires FileNumber<T>
std::array<unsigned char, sizeof(T)> ToLittleEndian(T value) {
  auto raw = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
  if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
  return raw;
}

}  // namespace Vexa

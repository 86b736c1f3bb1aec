#include "platform/win/charcase.h"

#include <array>

namespace cp1250 {
namespace {

constexpr std::array<unsigned char, 256> MakeLowerTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 32);
  // Upper- and lower-case pairs outside the Latin-1-like block:
  // Š Ś Ť Ž Ź, Ł, Ą, Ş, Ż, Ľ.
  const unsigned char pairs[][2] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E},
                                    {0x8F, 0x9F}, {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA},
                                    {0xAF, 0xBF}, {0xBC, 0xBE}};
  for (const auto& pair : pairs) table[pair[0]] = pair[1];
  // 0xC0..0xDE are capitals of 0xE0..0xFE, except the multiplication sign.
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) table[c] = static_cast<unsigned char>(c + 0x20);
  }
  return table;
}

constexpr std::array<unsigned char, 256> kLower = MakeLowerTable();

}  // namespace

char ToLower(char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  }
  return true;
}

namespace {

// The place of a (lower-case) byte in the order: other characters by
// their code, then the letters a to z with room for their variants after
// each, then the accented letters without a place of their own.
int SortKey(unsigned char c) {
  constexpr int kLetters = 0x100;
  auto letter = [](char base, int variant) { return kLetters + (base - 'a') * 4 + variant; };
  if (c >= 'a' && c <= 'z') return letter(static_cast<char>(c), 0);
  switch (c) {
    case 0xE8: return letter('c', 1);  // č
    case 0xE6: return letter('c', 2);  // ć
    case 0xF0: return letter('d', 1);  // đ
    case 0x9A: return letter('s', 1);  // š
    case 0x9E: return letter('z', 1);  // ž
    default: break;
  }
  return c < 0x80 ? c : kLetters + 26 * 4 + c;
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    const int ka = SortKey(static_cast<unsigned char>(ToLower(a[i])));
    const int kb = SortKey(static_cast<unsigned char>(ToLower(b[i])));
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace cp1250

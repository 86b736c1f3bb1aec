/*
 * Converts between CP1250 bytes and Unicode. A table gives the code point of each high byte, and a
 * reverse map built from it on first use gives the byte back. The UTF-16 and UTF-8 conversions run
 * every character through these two lookups, with a UTF-8 encoder and decoder around them. A
 * character CP1250 cannot hold becomes the caller's fallback byte.
 */
#include "platform/win/codepage.h"

#include <array>
#include <unordered_map>

namespace cp1250 {
namespace {

// Code points of bytes 0x80..0xFF; 0 marks the unassigned bytes.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Built once, on first use, from kHighHalf through ToUnicode; an unassigned byte maps to its own
// number, so it comes back unchanged.
const std::unordered_map<char32_t, char>& ReverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, char> t;
    for (unsigned b = 0x80; b < 0x100; ++b) t.emplace(ToUnicode(static_cast<unsigned char>(b)), static_cast<char>(b));
    return t;
  }();
  return table;
}

// UTF-8 by range: one byte below 0x80, two below 0x800, three below 0x10000, else four; e.g.
// U+010D gives 0xC4 0x8D.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

char32_t ToUnicode(unsigned char c) {
  if (c < 0x80) return c;
  char16_t u = kHighHalf[c - 0x80];
  return u != 0 ? u : c;
}

char FromUnicode(char32_t u, char fallback) {
  if (u < 0x80) return static_cast<char>(u);
  const auto& table = ReverseTable();
  auto it = table.find(u);
  return it != table.end() ? it->second : fallback;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // Every CP1250 code point lies below 0x10000, so each byte becomes exactly one UTF-16 unit.
  for (char c : text) out += static_cast<char16_t>(ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string FromUtf16(std::u16string_view text, char fallback) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    // A high surrogate followed by a low one is joined into one code point; a lone surrogate is
    // passed on as it is and, having no CP1250 byte, becomes the fallback.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    out += FromUnicode(u, fallback);
  }
  return out;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string FromUtf8(std::string_view text, char fallback) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The count of continuation bytes comes from the lead byte: 110xxxxx gives 1, 1110xxxx gives
    // 2, 11110xxx gives 3; a stray continuation byte or 0xF8 and above gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      out += fallback;
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. E.g.
    // 0xC4 0x8D gives 0x04, then (0x04 << 6) | 0x0D = 0x10D, which FromUnicode turns into 0xE8.
    char32_t u = extra == 0 ? c : c & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      u = (u << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    // A cut-off or broken sequence gives one fallback and moves on by one byte only, so the bytes
    // after the lead are read again as starts of their own.
    if (!valid) {
      out += fallback;
      ++i;
      continue;
    }
    out += FromUnicode(u, fallback);
    i += extra + 1;
  }
  return out;
}

}  // namespace cp1250

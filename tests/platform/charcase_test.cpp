/*
 * Checks the CP1250 case helpers against the C library's Unicode lower-casing for all 256 byte
 * values, and checks EqualNoCase on Slovenian letters, on strings of different lengths and on
 * signs that are not letters.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <locale.h>

#include "platform/win/charcase.h"
#include "platform/win/codepage.h"

TEST(Cp1250Case, LowerCaseAgreesWithUnicodeForEveryByte) {
  const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (unicode == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    // Each byte is taken to Unicode, lowered there and brought back; the byte itself is the
    // fallback passed to FromUnicode.
    const auto lower = static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp1250::ToUnicode(c)), unicode));
    // Letters whose lower case CP1250 lacks stay as they are.
    const char expected = cp1250::FromUnicode(lower, c);
    EXPECT_EQ(static_cast<unsigned char>(cp1250::ToLower(c)), static_cast<unsigned char>(expected)) << byte;
  }
  freelocale(unicode);
}

TEST(Cp1250Case, EqualNoCase) {
  EXPECT_TRUE(cp1250::EqualNoCase("Šrafura", "šRAFURA"));
  EXPECT_TRUE(cp1250::EqualNoCase("ČĆŽĐ", "čćžđ"));
  EXPECT_FALSE(cp1250::EqualNoCase("Srafura", "Šrafura"));
  EXPECT_FALSE(cp1250::EqualNoCase("ab", "abc"));
  // The multiplication and division signs do not count as a case pair.
  EXPECT_FALSE(cp1250::EqualNoCase("×", "÷"));
}

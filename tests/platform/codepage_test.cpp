/*
 * Checks the CP1250 conversions between single bytes and Unicode code points, UTF-16 and UTF-8.
 * This includes the round trip of every non-zero byte and the '?' that replaces anything CP1250
 * cannot hold or that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/win/codepage.h"

TEST(Cp1250, SlovenianLettersMapBothWays) {
  struct Case {
    unsigned char byte;
    char32_t unicode;
  } cases[] = {{0x8A, U'Š'}, {0x9A, U'š'}, {0xC8, U'Č'}, {0xE8, U'č'}, {0x8E, U'Ž'}, {0x9E, U'ž'},
               {0xC6, U'Ć'}, {0xE6, U'ć'}, {0xD0, U'Đ'}, {0xF0, U'đ'}, {0x80, U'€'}, {0xB0, U'°'},
               {0x41, U'A'}, {0x00, U'\0'}};
  for (const Case& c : cases) {
    EXPECT_EQ(cp1250::ToUnicode(c.byte), c.unicode) << int(c.byte);
    EXPECT_EQ(static_cast<unsigned char>(cp1250::FromUnicode(c.unicode)), c.byte) << int(c.byte);
  }
}

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(cp1250::FromUtf16(cp1250::ToUtf16(all)), all);
  EXPECT_EQ(cp1250::FromUtf8(cp1250::ToUtf8(all)), all);
}

TEST(Cp1250, UnrepresentableAndInvalidInputBecomeFallback) {
  // The code point 1000 above ß has no CP1250 byte.
  EXPECT_EQ(cp1250::FromUnicode(U'ß' + 1000), '?');
  EXPECT_EQ(cp1250::FromUtf16(u"a\u4E2Db"), "a?b");
  EXPECT_EQ(cp1250::FromUtf8("a\xFF" "b"), "a?b");   // invalid lead byte
  EXPECT_EQ(cp1250::FromUtf8("a\xC5"), "a?");          // truncated sequence
  // A valid four-byte UTF-8 sequence yields a single '?', not one per byte.
  EXPECT_EQ(cp1250::FromUtf8("\xF0\x9F\x98\x80x"), "?x");  // outside CP1250
}

TEST(Cp1250, Utf8OfSlovenianText) {
  EXPECT_EQ(cp1250::ToUtf8("Šrafura"), "\xC5\xA0rafura");
  EXPECT_EQ(cp1250::FromUtf8("\xC5\xA0rafura"), "Šrafura");
}

/*
 * Checks, byte by byte, that narrow literals holding Slovenian letters compile to the single bytes
 * the CP1250 tests rely on.
 */
#include <gtest/gtest.h>

#include <string_view>

// The program's literals are compiled to Windows-1250.
TEST(ExecCharset, LiteralsAreCp1250) {
  std::string_view s = "Šrafura";
  const unsigned char expected[] = {0x8A, 0x72, 0x61, 0x66, 0x75, 0x72, 0x61};
  // Each Slovenian letter takes one byte, so each size equals the number of letters.
  ASSERT_EQ(s.size(), sizeof expected);
  for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(static_cast<unsigned char>(s[i]), expected[i]) << i;
  std::string_view t = "čćžđ";
  const unsigned char lower[] = {0xE8, 0xE6, 0x9E, 0xF0};
  ASSERT_EQ(t.size(), sizeof lower);
  for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(static_cast<unsigned char>(t[i]), lower[i]) << i;
}

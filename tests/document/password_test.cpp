/*
 * Tests for ScramblePassword and PasswordMatches. The scrambler keeps the length, works character
 * by character and gives the same output for the same input. It changes every nonempty sample and
 * maps the 255 nonzero byte values one-to-one. PasswordMatches checks a typed entry against the
 * stored scrambled form.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "document/password.h"

namespace {

TEST(ScramblePassword, KeepsLengthAndMapsEqualTextsAlike) {
  EXPECT_EQ(ScramblePassword(""), "");
  for (const char* text : {"a", "geslo", "Geslo123", "čšž ČŠŽ"}) {
    const std::string scrambled = ScramblePassword(text);
    EXPECT_EQ(scrambled.size(), std::string(text).size()) << text;
    // Each nonempty sample must come out changed, so none of these texts may map onto itself.
    EXPECT_NE(scrambled, text) << text;
    EXPECT_EQ(ScramblePassword(text), scrambled) << text;
  }
  // Character by character: a common prefix stays a common prefix.
  EXPECT_EQ(ScramblePassword("geslo1").substr(0, 5), ScramblePassword("geslo"));
  EXPECT_NE(ScramblePassword("Geslo"), ScramblePassword("geslo"));
}

TEST(ScramblePassword, EveryCharacterGoesToADistinctNonZeroCharacter) {
  std::set<unsigned char> images;
  // Starting at 1 skips the NUL byte. Getting 255 distinct images from 255 single-byte inputs
  // shows the mapping is one-to-one onto the nonzero bytes.
  for (int code = 1; code < 256; ++code) {
    const std::string scrambled = ScramblePassword(std::string(1, static_cast<char>(code)));
    ASSERT_EQ(scrambled.size(), 1u);
    EXPECT_NE(scrambled[0], '\0') << code;
    images.insert(static_cast<unsigned char>(scrambled[0]));
  }
  EXPECT_EQ(images.size(), 255u);
}

TEST(ScramblePassword, EntriesAreCheckedAgainstTheStoredForm) {
  const std::string stored = ScramblePassword("Tajno");
  EXPECT_TRUE(PasswordMatches("Tajno", stored));
  // Case matters and so does length: a lowercase variant or a one-character prefix of the stored
  // password both fail.
  EXPECT_FALSE(PasswordMatches("tajno", stored));
  EXPECT_FALSE(PasswordMatches("Tajn", stored));
  // An empty entry matches exactly the stored empty password.
  EXPECT_TRUE(PasswordMatches("", ScramblePassword("")));
  EXPECT_FALSE(PasswordMatches("", stored));
}

}  // namespace

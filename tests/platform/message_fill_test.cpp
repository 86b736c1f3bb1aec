/*
 * Checks that TValidator::Fill fills a format's conversions only with the given texts, in order or
 * by position, whatever type, flags, width or length each asks for. A %n or a * width takes no
 * value, %% gives one percent sign, an unknown or unfinished % stays as written, and a conversion
 * beyond the values gets empty text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/owl/validators.h"

namespace {

// Messages come from a language module that a translator may replace: its
// conversions are filled as text, whatever they ask for.
TEST(MessageFill, ConversionsTakeTheValuesAsTextWhateverTheyAsk) {
  struct Case {
    const char* id;
    const char* format;
    const char* expected;
  } cases[] = {
      {"as meant", "Blok %s\nje zaseden!", "Blok A\nje zaseden!"},
      {"numbers", "Vrednost ni med %ld in %ld.", "Vrednost ni med A in B."},
      {"wrong type", "%d %lg %c %p %x", "A B   "},
      {"%n writes nothing and takes no value", "Blok %s%n je %s", "Blok A je B"},
      {"huge width and precision", "[%999999d|%.999999s|%-0+ #'8.3lf]", "[A|B|]"},
      {"star width", "%*d%.*s", "AB"},
      {"too many conversions", "%s %s %s %s", "A B  "},
      {"too few conversions", "Blok je zaseden!", "Blok je zaseden!"},
      {"positions", "%2$s %1$s %2$s %3$s %99999999999$s", "B A B  "},
      {"the other floating forms", "%F %a %A %E %G", "A B   "},
      {"a sign that is text", "100 % v %q %", "100 % v %q %"},
      {"a percent sign", "%% %s %%", "% A %"},
      {"an unfinished conversion", "%s %-08.", "A %-08."},
      {"length modifiers", "%hhd %lld %zu %jd %Lf %qd %td", "A B     "},
  };
  // For example "%s %s %s %s" with the two values gives "A B" and two empty fields, the spaces
  // between them kept.
  for (const Case& c : cases) {
    EXPECT_EQ(owl::TValidator::Fill(c.format, {"A", "B"}), c.expected) << c.id;
  }
}

}  // namespace

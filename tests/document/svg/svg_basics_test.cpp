// Class names and the sink's formatting rules.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document/svg/svg_class_names.h"
#include "document/svg/svg_sink.h"
#include "model/file_exceptions.h"

namespace {

using svg::ColorClassName;
using svg::ColorForm;

TEST(SvgClassNames, DigitsOfTheFirstSixHexCharactersBecomeLetters) {
  // Blue 0x0000FF has the hex digits 0000ff, and each digit 0-9 becomes a letter from g onward.
  // Fill adds a trailing f and Window a leading win.
  EXPECT_EQ(ColorClassName(owl::TColor(0x0000FFu), ColorForm::Stroke), "ggggff");
  EXPECT_EQ(ColorClassName(owl::TColor(0x0000FFu), ColorForm::Fill), "ggggfff");
  EXPECT_EQ(ColorClassName(owl::TColor(0x0000FFu), ColorForm::Window), "winggggff");
  EXPECT_EQ(ColorClassName(owl::TColor(0x123456u), ColorForm::Stroke), "hijklm");
  // Only the first six hex characters are converted: 800000 becomes oggggg and the trailing 05
  // stays as is.
  EXPECT_EQ(ColorClassName(owl::TColor(0x80000005u), ColorForm::Stroke), "oggggg05");
  EXPECT_EQ(svg::LineTypeClassName(0), "g");
  EXPECT_EQ(svg::LineTypeClassName(1), "h");
  // Line types take the same digit-to-letter mapping in decimal: 12 gives "hi".
  EXPECT_EQ(svg::LineTypeClassName(12), "hi");
}

TEST(SvgSink, NumbersAreFiniteBoundedAndHaveOneZero) {
  struct Case {
    double value;
    const char* written;
  } cases[] = {
      {1.005, "1.00"},  // the double below 1.005
      {-2.5, "-2.50"},
      {-0.001, "0.00"},
      {-0.0, "0.00"},
      {std::numeric_limits<double>::quiet_NaN(), "0.00"},
      {std::numeric_limits<double>::infinity(), "1000000000000000.00"},  // as far as it goes
      {2e7, "20000000.00"},
      {-1e9 - 0.25, "-1000000000.25"},
      {-1e300, "-1000000000000000.00"},
  };
  // Numbers are written with two decimals. NaN and small negatives give 0.00 with no minus sign,
  // and magnitudes are capped at 1e15.
  for (const Case& c : cases) {
    svg::Sink sink;
    sink.Number(c.value);
    EXPECT_EQ(sink.Buffered(), c.written) << c.value;
  }
  svg::Sink sizes;
  // Size writes the magnitude, so -3 comes out as 3.00.
  sizes.Size(-3);
  EXPECT_EQ(sizes.Buffered(), "3.00");
}

TEST(SvgSink, TextIsAsciiEscapedAndFreeOfForbiddenControls) {
  svg::Sink sink;
  // "Č&<'\"" then a control character, a tab and 0x9E (ž).
  sink.Escaped("\xC8&<'\"\x01\t\x9E");
  // The control byte 0x01 is dropped, the tab stays as a numeric reference, and non-ASCII bytes
  // become numeric character references.
  EXPECT_EQ(sink.Buffered(), "&#268;&amp;&lt;&apos;&quot;&#9;&#382;");
}

TEST(SvgSink, LineBreaksAreCrLf) {
  svg::Sink sink;
  sink << "a\nb\n";
  EXPECT_EQ(sink.Buffered(), "a\r\nb\r\n");
}

TEST(SvgSink, AFailedWriteThrows) {
  // /dev/full opens, but every write to it fails, so Flush must report the error as
  // WriteException.
  FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  {
    // The sink lives in its own scope so that it is destroyed before the stream is closed.
    svg::Sink sink(full);
    sink << "x";
    EXPECT_THROW(sink.Flush(), Vexa::WriteException);
  }
  std::fclose(full);
}

}  // namespace

// DrawText: lines, alignment in the rectangle, prefixes and measuring.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/text_canvas.h"

namespace {

using gdi_test::Canvas;
using gdi_test::CountColour;
using gdi_test::Extent;
using gdi_test::InkBox;
using gdi_test::MakeFont;
using gdi_test::Selected;

class DrawTextCanvas : public testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;
  // Arial -20: lines of 22 pixels, ascent 18.
  Canvas canvas_{kWidth, kHeight};
  Selected font_{canvas_.dc(), MakeFont("Arial", -20)};

  RECT Measure(const std::string& text, UINT format, int width = 0) {
    RECT rect{10, 10, 10 + width, 10};
    const int height = DrawText(canvas_.dc(), text.c_str(), -1, &rect, format | DT_CALCRECT);
    EXPECT_EQ(height, rect.bottom - rect.top);
    return rect;
  }
};

TEST_F(DrawTextCanvas, MeasuringGivesTheWidestLineAndTheLinesHeight) {
  struct Case {
    const char* text;
    UINT format;
    int width;
    int height;
  };
  const HDC dc = canvas_.dc();
  const Case cases[] = {
      {"Šrafura", DT_SINGLELINE, 66, 22},
      {"a\r\nbb\nccc\rd", 0, Extent(dc, "ccc").cx, 4 * 22},
      {"a\r\nbb", DT_SINGLELINE, Extent(dc, "a\r\nbb").cx, 22},  // breaks are characters on one line
      {"&Datoteka", 0, Extent(dc, "Datoteka").cx, 22},        // the prefix mark takes no room
      {"a&&b", 0, Extent(dc, "a&b").cx, 22},
      {"&Datoteka", DT_NOPREFIX, Extent(dc, "&Datoteka").cx, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RECT rect = Measure(c.text, c.format);
    EXPECT_EQ(rect.right - rect.left, c.width);
    EXPECT_EQ(rect.bottom - rect.top, c.height);
  }
  // Lines break before a word that would cross the right edge.
  const int narrow = Extent(dc, "ena dva").cx;
  const RECT wrapped = Measure("ena dva tri", DT_WORDBREAK, narrow);
  EXPECT_EQ(wrapped.bottom - wrapped.top, 2 * 22);
  EXPECT_EQ(wrapped.right - wrapped.left, narrow);
  // The prefix mark takes no room when the line is filled either.
  const int exact = Extent(dc, "1 mm:").cx;
  const RECT prefixed = Measure("&1 mm:", DT_WORDBREAK, exact);
  EXPECT_EQ(prefixed.bottom - prefixed.top, 22);
  EXPECT_EQ(prefixed.right - prefixed.left, exact);
  // Measuring draws nothing.
  EXPECT_EQ(CountColour(canvas_, {0, 0, kWidth, kHeight}, 0), 0);
}

TEST_F(DrawTextCanvas, AlignsTheLineInTheRectangle) {
  RECT rect{0, 0, kWidth, kHeight};
  const int height = DrawText(canvas_.dc(), "H", 1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EXPECT_EQ(height, 22);
  RECT ink = InkBox(canvas_, kWidth, kHeight);
  // The cell's top at (100 - 22) / 2 = 39; "H" stands 14 high on the baseline 39 + 18.
  EXPECT_EQ(ink.top, 43);
  EXPECT_EQ(ink.bottom, 57);
  EXPECT_NEAR(ink.left - 0, kWidth - ink.right, 2);

  PatBlt(canvas_.dc(), 0, 0, kWidth, kHeight, WHITENESS);
  DrawText(canvas_.dc(), "H", 1, &rect, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
  ink = InkBox(canvas_, kWidth, kHeight);
  EXPECT_NEAR(ink.right, kWidth - 1, 1);  // the H's right bearing
  EXPECT_EQ(ink.bottom, kHeight - 4);     // on the baseline above the descent
}

TEST_F(DrawTextCanvas, UnderlinesThePrefixedLetterAndClipsToTheRectangle) {
  RECT rect{10, 10, kWidth, kHeight};
  DrawText(canvas_.dc(), "a&b", -1, &rect, 0);
  // The underline: one row under the baseline (10 + 18), under the "b" only.
  const int a = Extent(canvas_.dc(), "a").cx, ab = Extent(canvas_.dc(), "ab").cx;
  const int row = 10 + 18 + 1;
  EXPECT_EQ(CountColour(canvas_, {10 + a, row, 10 + ab, row + 1}, 0), ab - a);
  EXPECT_EQ(CountColour(canvas_, {10, row, 10 + a, row + 1}, 0), 0);

  Canvas narrow(100, 40);
  Selected font(narrow.dc(), MakeFont("Arial", -20));
  RECT box{0, 0, 30, 40};
  DrawText(narrow.dc(), "WWWW", -1, &box, DT_SINGLELINE);
  EXPECT_GT(CountColour(narrow, {0, 0, 30, 40}, 0), 0);
  EXPECT_EQ(CountColour(narrow, {30, 0, 100, 40}, 0), 0);
  DrawText(narrow.dc(), "WWWW", -1, &box, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(CountColour(narrow, {30, 0, 100, 40}, 0), 0);
}

}  // namespace

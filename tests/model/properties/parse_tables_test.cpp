/*
 * Tests how number, integer, angle, point and string rows read text and write it. Each row is
 * built over a local value with a sentinel; SetText returns whether the text was accepted, and a
 * refused text leaves the value as it was. The cell's text is short while the editor's reads back
 * exactly, and both must use a decimal point whatever the locale.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>

#include "model/properties/number_text.h"
#include "model/properties/text_property.h"
#include "platform/win/c_locale.h"

namespace {

struct ParseCase {
  const char* text;
  bool accepted;
  // Unused when the text is refused; the value must then keep its sentinel.
  double expected;  // for accepted texts
};

// GetEditText gives the editor's text and GetText the cell's; 200 characters hold every text these
// tests write.
std::string TextOf(TextProperty& row, bool forEditor) {
  char buffer[200];
  if (forEditor)
    row.GetEditText(buffer, sizeof buffer);
  else
    row.GetText(buffer, sizeof buffer);
  return buffer;
}

// A comma counts as a decimal separator here. Trailing characters, a trailing space, a second
// point, NaN, infinities and 1e999, which overflows a double, are refused.
TEST(NumberRowParsing, ReadsCommasRefusesTrailingTextAndNonFiniteValues) {
  const ParseCase cases[] = {
      {"2,5", true, 2.5},   {"2.5", true, 2.5},     {"-3", true, -3},      {"1e3", true, 1000},
      {"2,5x", false, 0},   {"x", false, 0},        {"nan", false, 0},     {"inf", false, 0},
      {"-INF", false, 0},   {"1e999", false, 0},    {"2 ", false, 0},      {"1.2.3", false, 0},
  };
  for (const ParseCase& c : cases) {
    double value = 7;
    DoubleProperty row(1, "n", &value, PropertyBox::kOwnCopy | PropertyBox::kWriteBack);
    EXPECT_EQ(row.SetText(c.text), c.accepted) << c.text;
    EXPECT_EQ(row.Value(), c.accepted ? c.expected : 7) << c.text;
  }
}

// An empty text is accepted and clears the row, and a clear row writes empty text in the cell and
// the editor.
TEST(NumberRowParsing, EmptyTextClearsAndUndefinedShowsEmpty) {
  double value = 4;
  DoubleProperty row(1, "n", &value, PropertyBox::kOwnCopy);
  EXPECT_TRUE(row.SetText(""));
  EXPECT_TRUE(row.IsClear());
  EXPECT_EQ(TextOf(row, false), "");
  EXPECT_EQ(TextOf(row, true), "");
}

TEST(NumberRowParsing, CellShowsSixDigitsButTheEditorReadsBackExactly) {
  double value = 1234.5678;
  DoubleProperty row(1, "n", &value, PropertyBox::kOwnCopy);
  // Six significant digits: 1234.5678 rounds to 1234.57.
  EXPECT_EQ(TextOf(row, false), "1234.57");
  EXPECT_EQ(TextOf(row, true), "1234.5678");
  for (double v : {0.1, 1.0 / 3.0, 1e-300, 123456789.123456789, -0.35}) {
    // ExactNumberText must round-trip through the C-locale parser for fractions, a tiny value, a
    // long value and a negative one.
    EXPECT_EQ(platform::StrtodC(ExactNumberText(v).c_str()), v) << v;
  }
}

// The accepted range is -32767 to 32767; -32768 is refused although int16_t could hold it, as are
// fractions and trailing text.
TEST(IntegerRowParsing, SixteenBitsOnly) {
  const struct {
    const char* text;
    bool accepted;
    int16_t expected;
  } cases[] = {
      {"12", true, 12},      {"-32767", true, -32767}, {"32767", true, 32767}, {"12.5", false, 0},
      {"32768", false, 0},   {"-32768", false, 0},     {"70000", false, 0},    {"1x", false, 0},
  };
  for (const auto& c : cases) {
    int16_t value = 3;
    IntProperty row(349, "RID", &value, PropertyBox::kOwnCopy);
    EXPECT_EQ(row.SetText(c.text), c.accepted) << c.text;
    EXPECT_EQ(row.Value(), c.accepted ? c.expected : 3) << c.text;
  }
  int16_t value = 3;
  IntProperty row(349, "RID", &value, PropertyBox::kOwnCopy);
  EXPECT_TRUE(row.SetText(""));
  EXPECT_TRUE(row.IsClear());
  EXPECT_EQ(TextOf(row, false), "");
}

// Unlike the number row, an angle row refuses a decimal comma. An accepted value is read in
// degrees, and its radians must agree.
TEST(AngleRowParsing, DegreesWithoutDecimalComma) {
  const ParseCase cases[] = {
      {"90", true, 90}, {"-45.5", true, -45.5}, {"90,5", false, 0}, {"nan", false, 0}, {"9x", false, 0},
  };
  for (const ParseCase& c : cases) {
    Angle value(10, true);
    AngleProperty row(149, "Rotacija", &value, PropertyBox::kOwnCopy);
    EXPECT_EQ(row.SetText(c.text), c.accepted) << c.text;
    EXPECT_EQ(row.Value().Degrees(), c.accepted ? c.expected : 10) << c.text;
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(row.Value().Radians(), c.expected * std::numbers::pi / 180) << c.text;
    }
  }
}

// A comma here separates the two coordinates. The text must start with the parenthesis and hold
// two finite numbers, and anything after the closing parenthesis is ignored.
TEST(PointRowParsing, TwoNumbersInParentheses) {
  const struct {
    const char* text;
    bool accepted;
    double x, y;
  } cases[] = {
      {"(1,2)", true, 1, 2},       {"(1,2) rest", true, 1, 2}, {"(-1.5,2e2)", true, -1.5, 200},
      {"(1;2)", false, 0, 0},      {"1,2", false, 0, 0},       {"(1)", false, 0, 0},
      {"(nan,1)", false, 0, 0},    {"(1,inf)", false, 0, 0},
  };
  for (const auto& c : cases) {
    VPt value(5, 6);
    VPtProperty row(20, "Točka", &value, PropertyBox::kOwnCopy);
    EXPECT_EQ(row.SetText(c.text), c.accepted) << c.text;
    EXPECT_EQ(row.Value(), c.accepted ? VPt(c.x, c.y) : VPt(5, 6)) << c.text;
  }
  VPt value(1234.5678, 0.1);
  VPtProperty row(20, "Točka", &value, PropertyBox::kOwnCopy);
  // Each coordinate is written like a number row: six digits in the cell, exact in the editor.
  EXPECT_EQ(TextOf(row, false), "(1234.57,0.1)");
  EXPECT_EQ(TextOf(row, true), "(1234.5678,0.1)");
}

// Whatever locale the process has, a row writes a decimal point, and takes
// its own text back, from the cell or the editor, without a change.
TEST(RowTexts, DecimalsShowWithAPointAndReadBackUnchanged) {
  double number = 2.5;
  Angle angle(90.5, true);
  VPt point(3.5, -0.25);
  DoubleProperty numberRow(1, "n", &number, PropertyBox::kOwnCopy);
  AngleProperty angleRow(149, "Rotacija", &angle, PropertyBox::kOwnCopy);
  VPtProperty pointRow(20, "Točka", &point, PropertyBox::kOwnCopy);
  const struct {
    TextProperty& row;
    const char* text;
  } cases[] = {{numberRow, "2.5"}, {angleRow, "90.5"}, {pointRow, "(3.5,-0.25)"}};
  // Each text is fed straight back, so the values at the end must equal the starting ones.
  for (const auto& c : cases) {
    for (bool forEditor : {false, true}) {
      const std::string text = TextOf(c.row, forEditor);
      EXPECT_EQ(text, c.text);
      EXPECT_TRUE(c.row.SetText(text.c_str())) << text;
    }
  }
  EXPECT_EQ(numberRow.Value(), 2.5);
  EXPECT_EQ(angleRow.Value().Degrees(), 90.5);
  EXPECT_EQ(pointRow.Value(), VPt(3.5, -0.25));
}

TEST(StringRowParsing, AcceptsAnyTextAndTheLimitFollowsLongTexts) {
  Vexa::String value("kratko");
  StringProperty row(325, "Besedilo", &value, PropertyBox::kOwnCopy);
  // The limit is 100 for a short value and grows to one past the length of a longer one: 300
  // characters give 301.
  EXPECT_EQ(row.TextLimit(), 100);
  EXPECT_TRUE(row.SetText("karkoli, tudi (1;2)"));
  EXPECT_STREQ(row.Value().CStr(), "karkoli, tudi (1;2)");
  std::string longText(300, 'a');
  Vexa::String longValue(longText.c_str());
  StringProperty longRow(325, "Besedilo", &longValue, PropertyBox::kOwnCopy);
  EXPECT_EQ(longRow.TextLimit(), 301);  // the edit control counts the terminator
  Vexa::String empty;
  EXPECT_TRUE(longRow.SetText(""));
  // An empty text is accepted and leaves an empty string.
  EXPECT_TRUE(longRow.Equals(&empty));
}

}  // namespace

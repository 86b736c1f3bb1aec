/*
 * Tests three dialog helpers. FilterIndexOfExtension finds which pattern of a pipe-separated
 * filter matches an extension. CenterDialog places a resource dialog at the screen centre with the
 * creator's font. FormatCoordinates writes a point into a field of limited size.
 */
#include <gtest/gtest.h>

#include "platform/owl/application.h"
#include "platform/toolkit.h"
#include "platform/win/module.h"
#include "shell/center_dialog.h"
#include "shell/file_filter.h"

namespace {

TEST(FilterIndexOfExtension, FindsThePatternOfAnExtension) {
  // Descriptions and patterns alternate, and the index counts pairs, so *.DXF, the fifth pattern,
  // is 4.
  const char* filter = "Risbe (*.DFT)|*.DFT|Predloge (*.TPL)|*.TPL|Zorbo (*.PIC)|*.PIC|Simboli (*.SYB)|*.SYB|"
                       "DXF (*.DXF)|*.DXF|SVG (*.SVG)|*.SVG|";
  struct Case {
    const char* filter;
    const char* extension;
    int index;
  };
  // .dxf and .Svg match upper-case patterns, so case is ignored; .DF is a prefix of .DFT yet gives
  // -1, so the whole pattern must match.
  const Case cases[] = {
      {filter, ".DFT", 0}, {filter, ".dxf", 4}, {filter, ".Svg", 5}, {filter, ".BMP", -1},
      {filter, ".DF", -1}, {filter, "", -1},    {filter, nullptr, -1},
      {"", ".DFT", -1},    {nullptr, ".DFT", -1},
      // Short or missing patterns are entries that match nothing; nothing
      // is read past the text.
      {"A|*.X|B|*.DFT|", ".DFT", 1}, {"A|*|B|*.DXF", ".DXF", 1}, {"A|", ".DFT", -1}, {"A", ".DFT", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilterIndexOfExtension(c.filter, c.extension), c.index)
        << (c.filter ? c.filter : "null") << " " << (c.extension ? c.extension : "null");
  }
}

class CenterDialogs : public testing::Test {
 protected:
  void TearDown() override {
    platform::ProcessPendingMessages();
    FreeLibrary(module);
  }
  // Declared before app, so the module is loaded first; TearDown frees it only after pending
  // messages are handled.
  HINSTANCE module = LoadLibrary("vexacad.SLV");
  owl::TApplication app{"vexaCAD"};
};

TEST_F(CenterDialogs, CentresOnTheScreenAndTakesTheCreatorsFont) {
  ASSERT_NE(module, nullptr);
  owl::TFont font("Arial", -20);
  CenterDialog dialog(nullptr, 504, &font, module);
  ASSERT_TRUE(dialog.Create());
  RECT rect;
  GetWindowRect(dialog.GetHandle(), &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // Integer division: a 300-pixel dialog on a 1024-pixel screen sits at (1024 - 300) / 2 = 362.
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
  EXPECT_EQ(reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT)), static_cast<HFONT>(font));
  dialog.Destroy();
}

}  // namespace

#include "shell/coordinate_text.h"

namespace {

TEST(FormatCoordinates, KeepsTheUsualFormAndShortensLargeValuesWithinTheField) {
  struct Case {
    double x, y;
    size_t size;
    const char* text;
  };
  // Large values lose digits so both fit in 20 characters with the terminator; 1e300 cannot fit in
  // 8 at all.
  const Case cases[] = {
      {12.5, -3.25, 20, "( 12.50, -3.25)"},
      {123456.78, -98765.43, 20, "(123457,-98765.4)"},
      {1e300, -1e300, 20, "(1e+300,-1e+300)"},
      {1e300, -1e300, 8, ""},  // nothing fits: no text rather than a cut number
  };
  for (const Case& c : cases) {
    char text[32];
    FormatCoordinates(c.x, c.y, text, c.size);
    EXPECT_STREQ(text, c.text) << c.x << "," << c.y;
    // Staying below size leaves room for the terminating null.
    EXPECT_LT(std::char_traits<char>::length(text), c.size);
  }
}

}  // namespace

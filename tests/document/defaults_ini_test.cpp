// The construction settings and the text and dimension defaults in the
// settings file: built-in values when keys are missing, the values of the
// file when present, and what the writes leave there.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/construction_switches.h"
#include "document/dim_info_io.h"
#include "document/grid_settings.h"
#include "document/text_info_io.h"
#include "tests/model/settings_fixture.h"

namespace {

using DefaultsIniTest = SettingsTest;

TEST_F(DefaultsIniTest, MissingSectionsKeepTheBuiltInDefaults) {
  WriteIni("[Other]\r\nx=1\r\n");
  Info::TextInfo text;
  Info::ReadIni(text);
  EXPECT_STREQ(text.fontName, "Arial");
  EXPECT_EQ(text.type, 1);
  EXPECT_EQ(text.height, 4.0);
  EXPECT_EQ(text.charWidth, 50);
  EXPECT_EQ(text.charSpacing, 15);
  EXPECT_EQ(text.lineSpacing, 1.0);
  EXPECT_EQ(text.justification + text.direction + text.italic + text.proportional + text.decoration, 0);

  Info::DimInfo dim;
  Info::ReadIni(dim);
  EXPECT_STREQ(dim.text.fontName, "Arial");
  EXPECT_EQ(dim.text.height, 4.0);
  EXPECT_EQ(dim.precision, 2);
  EXPECT_EQ(dim.arrowType, 1);
  EXPECT_EQ(dim.arrowSize, 5.0);
  EXPECT_EQ(dim.extLineType, 0);
  EXPECT_EQ(dim.extLineOverhang, 3.0);
  EXPECT_EQ(dim.offset, 6.0);
  EXPECT_EQ(dim.scaleNom, 1.0);
  EXPECT_EQ(dim.scaleDen, 1.0);
  EXPECT_EQ(dim.cut, 1);

  GridSettings grid;
  grid.ReadIni();
  EXPECT_EQ(grid.origin, VPt(0, 0));
  EXPECT_EQ(grid.dx, 5.0);
  EXPECT_EQ(grid.dy, 5.0);
  EXPECT_EQ(grid.visible, 0);
  EXPECT_EQ(grid.active, 0);
  EXPECT_EQ(grid.color.GetValue(), RGB(128, 128, 128));
}

// The keys in the file differ from the field names (dist, just, dir, italics, prop and add), and
// the numbers go through decimal-comma and base-prefix parsing, so "2,5" becomes 2.5 and "0x50" is
// read as hexadecimal.
TEST_F(DefaultsIniTest, TextValuesAreReadWithDecimalCommaAndBasePrefixes) {
  WriteIni(
      "[TextInfo]\r\nfontName=Times New Roman\r\ntype=0\r\nheight=2,5\r\ncharWidth=0x50\r\ndist=010\r\n"
      "lineSpacing=1.5\r\njust=2\r\ndir=1\r\nitalics=1\r\nprop=1\r\nadd=3\r\n");
  Info::TextInfo text;
  Info::ReadIni(text);
  EXPECT_STREQ(text.fontName, "Times New Roman");
  EXPECT_EQ(text.type, 0);
  EXPECT_EQ(text.height, 2.5);
  EXPECT_EQ(text.charWidth, 0x50);
  // A leading zero makes "010" octal, so the spacing is 8 and not 10.
  EXPECT_EQ(text.charSpacing, 8);
  EXPECT_EQ(text.lineSpacing, 1.5);
  EXPECT_EQ(text.justification, 2);
  EXPECT_EQ(text.direction, 1);
  EXPECT_EQ(text.italic, 1);
  EXPECT_EQ(text.proportional, 1);
  EXPECT_EQ(text.decoration, 3);
}

// Unlike the construction switches, a text field whose key is absent keeps whatever the object
// held before the read, and an empty fontName counts as absent, so "Tahoma" survives while height
// takes the file's 3.
TEST_F(DefaultsIniTest, MissingKeysAndAnEmptyFontNameKeepTheCurrentValues) {
  WriteIni("[TextInfo]\r\nfontName=\r\nheight=3\r\n");
  Info::TextInfo text;
  text.SetFontName("Tahoma");
  text.charWidth = 70;
  text.lineSpacing = 2.0;
  Info::ReadIni(text);
  EXPECT_STREQ(text.fontName, "Tahoma");
  EXPECT_EQ(text.height, 3.0);
  EXPECT_EQ(text.charWidth, 70);
  EXPECT_EQ(text.lineSpacing, 2.0);
}

// Settings files as found in the field: a width or height that is empty,
// zero, negative or no number at all keeps the built-in default, as a
// missing key does; a usable one is taken, a too large width at its limit.
TEST_F(DefaultsIniTest, UnusableTextSizesKeepTheDefaults) {
  // Each value is written to both width and height keys, with the width and height expected back;
  // "12abc" takes its leading number 12, and "99999" is accepted as a height but the 16-bit width
  // stops at 32767.
  struct Case {
    const char* value;
    int16_t width;
    double height;
  } cases[] = {
      {"", 50, 4.0},     {"0", 50, 4.0},       {"-40", 50, 4.0}, {"abc", 50, 4.0},
      {"nan", 50, 4.0},  {"0,0", 50, 4.0},     {"80", 80, 80.0}, {"12abc", 12, 12.0},
      {"99999", 32767, 99999.0},
  };
  for (const Case& c : cases) {
    const std::string v = c.value;
    // The same value goes to the plain keys of [TextInfo] and the text_ keys of [DimInfo], so both
    // readers are held to the same rules for unusable sizes.
    WriteIni("[TextInfo]\r\ncharWidth=" + v + "\r\nheight=" + v + "\r\n[DimInfo]\r\ntext_charWidth=" + v +
             "\r\ntext_height=" + v + "\r\n");
    Info::TextInfo text;
    Info::ReadIni(text);
    EXPECT_EQ(text.charWidth, c.width) << '"' << v << '"';
    EXPECT_EQ(text.height, c.height) << '"' << v << '"';
    Info::DimInfo dim;
    Info::ReadIni(dim);
    EXPECT_EQ(dim.text.charWidth, c.width) << '"' << v << '"';
    EXPECT_EQ(dim.text.height, c.height) << '"' << v << '"';
  }
}

// The name keeps 31 characters so that a terminator still fits in the fixed name buffer.
TEST_F(DefaultsIniTest, LongFontNameIsCutTo31Characters) {
  WriteIni("[TextInfo]\r\nfontName=" + std::string(45, 'F') + "\r\n");
  Info::TextInfo text;
  Info::ReadIni(text);
  EXPECT_EQ(std::string(text.fontName), std::string(31, 'F'));
}

// The height of 9 in [TextInfo] must not reach the dimension text, which reads only its own text_
// keys; text_dist fills charSpacing, and with no text_charWidth the width stays at the built-in
// 50.
TEST_F(DefaultsIniTest, DimensionTextUsesPrefixedKeysOfItsOwnSection) {
  WriteIni(
      "[TextInfo]\r\nheight=9\r\n"
      "[DimInfo]\r\nprecision=3\r\narrowType=2\r\narrowSize=2,5\r\nextLineType=1\r\nextLineOverhang=1.5\r\n"
      "offset=8\r\nscaleNom=2\r\nscaleDen=100\r\ncut=0\r\ntext_fontName=ISO.DAT\r\ntext_type=0\r\n"
      "text_height=3.5\r\ntext_dist=20\r\n");
  Info::DimInfo dim;
  Info::ReadIni(dim);
  EXPECT_EQ(dim.precision, 3);
  EXPECT_EQ(dim.arrowType, 2);
  EXPECT_EQ(dim.arrowSize, 2.5);
  EXPECT_EQ(dim.extLineType, 1);
  EXPECT_EQ(dim.extLineOverhang, 1.5);
  EXPECT_EQ(dim.offset, 8.0);
  EXPECT_EQ(dim.scaleNom, 2.0);
  EXPECT_EQ(dim.scaleDen, 100.0);
  EXPECT_EQ(dim.cut, 0);
  EXPECT_STREQ(dim.text.fontName, "ISO.DAT");
  EXPECT_EQ(dim.text.type, 0);
  EXPECT_EQ(dim.text.height, 3.5);
  EXPECT_EQ(dim.text.charSpacing, 20);
  EXPECT_EQ(dim.text.charWidth, 50);
}

// The dimension defaults are written first, and the plain text defaults after them must not
// overwrite the text_ keys of [DimInfo]; the copy from dim.text also checks that values shared by
// both records land in both sections.
TEST_F(DefaultsIniTest, WrittenDefaultsReadBackTheSame) {
  Info::DimInfo dim;
  dim.text.SetFontName("Courier New");
  dim.text.height = 1.25;
  dim.text.charWidth = 120;
  dim.text.italic = 1;
  dim.precision = 0;
  dim.arrowSize = 0.75;
  dim.scaleDen = 20.0;
  dim.cut = 0;
  Info::WriteIni(dim);
  Info::TextInfo text = dim.text;
  text.SetFontName("Verdana");
  text.decoration = 2;
  Info::WriteIni(text);

  Info::DimInfo dimBack;
  Info::ReadIni(dimBack);
  EXPECT_STREQ(dimBack.text.fontName, "Courier New");
  EXPECT_EQ(dimBack.text.height, 1.25);
  EXPECT_EQ(dimBack.text.charWidth, 120);
  EXPECT_EQ(dimBack.text.italic, 1);
  EXPECT_EQ(dimBack.precision, 0);
  EXPECT_EQ(dimBack.arrowSize, 0.75);
  EXPECT_EQ(dimBack.scaleDen, 20.0);
  EXPECT_EQ(dimBack.cut, 0);

  Info::TextInfo textBack;
  Info::ReadIni(textBack);
  EXPECT_STREQ(textBack.fontName, "Verdana");
  EXPECT_EQ(textBack.height, 1.25);
  EXPECT_EQ(textBack.decoration, 2);
  // The raw file is searched so that the number format (a point, no trailing zeros) and the
  // section header are checked as written, not only as read back.
  EXPECT_NE(ReadIni().find("text_height=1.25"), std::string::npos);
  EXPECT_NE(ReadIni().find("[TextInfo]"), std::string::npos);
}

// modifyColor is read as an RGB value, so 0x0000FF, whose low byte is red, comes back as RGB(255,
// 0, 0); the two display switches come from a separate reader whose outputs start at 7 so an
// untouched value would show.
TEST_F(DefaultsIniTest, SwitchesComeFromConstructing) {
  WriteIni(
      "[Constructing]\r\ncopy=1\r\northo=1\r\nsnap2GeoPoint=1\r\nconstAid=0\r\npolyline=1\r\narc=1\r\n"
      "fastIsection=1\r\ndragEnabled=1\r\nmodifyColor=0x0000FF\r\nshowConstAid=1\r\nshowRefPoint=0\r\n");
  ConstructionSwitches switches;
  switches.ReadIni();
  EXPECT_EQ(switches.copy, 1);
  EXPECT_EQ(switches.ortho, 1);
  EXPECT_EQ(switches.snap2GeoPoint, 1);
  EXPECT_EQ(switches.constAid, 0);
  EXPECT_EQ(switches.polyline, 1);
  EXPECT_EQ(switches.arc, 1);
  EXPECT_EQ(switches.fastIsection, 1);
  EXPECT_EQ(switches.dragEnabled, 1);
  EXPECT_EQ(switches.modifyColor.GetValue(), RGB(255, 0, 0));
  unsigned char showConstAid = 7;
  unsigned char showRefPoint = 7;
  ReadDisplaySwitchesIni(showConstAid, showRefPoint);
  EXPECT_EQ(showConstAid, 1);
  EXPECT_EQ(showRefPoint, 0);
}

// Construction switches reset to zero for any missing key, even when the object held 1 or a colour
// before the read, and the display switches fall to zero too.
TEST_F(DefaultsIniTest, MissingSwitchesAreOffEvenWhenTheyWereOn) {
  WriteIni("[Constructing]\r\northo=1\r\n");
  ConstructionSwitches switches;
  switches.copy = 1;
  switches.modifyColor = RGB(1, 1, 1);
  switches.ReadIni();
  EXPECT_EQ(switches.ortho, 1);
  EXPECT_EQ(switches.copy, 0);
  EXPECT_EQ(switches.modifyColor.GetValue(), 0u);
  unsigned char showConstAid = 7;
  unsigned char showRefPoint = 7;
  ReadDisplaySwitchesIni(showConstAid, showRefPoint);
  EXPECT_EQ(showConstAid, 0);
  EXPECT_EQ(showRefPoint, 0);
}

// The grid is one space-separated line: origin x and y, dx, dy, then active before visible, then
// the colour, so "1 0" turns the grid active but hidden, and 0xFF00 is green.
TEST_F(DefaultsIniTest, GridTextPutsActiveBeforeVisible) {
  WriteIni("[Constructing]\r\ngrid=1.5 -2 10 20 1 0 0xFF00\r\n");
  GridSettings grid;
  grid.ReadIni();
  EXPECT_EQ(grid.origin, VPt(1.5, -2));
  EXPECT_EQ(grid.dx, 10.0);
  EXPECT_EQ(grid.dy, 20.0);
  EXPECT_EQ(grid.active, 1);
  EXPECT_EQ(grid.visible, 0);
  EXPECT_EQ(grid.color.GetValue(), RGB(0, 255, 0));
}

// Three numbers fill only the origin and dx; dy, visible and the colour keep the values held
// before the read.
TEST_F(DefaultsIniTest, ShortGridTextKeepsTheFieldsItLacks) {
  WriteIni("[Constructing]\r\ngrid=3 4 2\r\n");
  GridSettings grid;
  grid.dy = 7.0;
  grid.visible = 1;
  grid.ReadIni();
  EXPECT_EQ(grid.origin, VPt(3, 4));
  EXPECT_EQ(grid.dx, 2.0);
  EXPECT_EQ(grid.dy, 7.0);
  EXPECT_EQ(grid.visible, 1);
  EXPECT_EQ(grid.color.GetValue(), RGB(128, 128, 128));
}

TEST_F(DefaultsIniTest, GridIsWrittenAsOneLineAndReadBack) {
  GridSettings grid;
  grid.origin = {0.5, -1};
  grid.dx = 2.5;
  grid.dy = 1e-3;
  grid.active = 1;
  grid.visible = 1;
  grid.color = RGB(0x12, 0x34, 0x56);
  grid.WriteIni();
  // Each number is written in its shortest form (1e-3 as 0.001), and the colour as the hexadecimal
  // RGB value, so RGB(0x12, 0x34, 0x56) appears with its bytes reversed as 0x563412.
  EXPECT_NE(ReadIni().find("grid=0.5 -1 2.5 0.001 1 1 0x563412"), std::string::npos);

  GridSettings back;
  back.ReadIni();
  EXPECT_EQ(back.origin, grid.origin);
  EXPECT_EQ(back.dx, 2.5);
  EXPECT_EQ(back.dy, 1e-3);
  EXPECT_EQ(back.active, 1);
  EXPECT_EQ(back.visible, 1);
  EXPECT_EQ(back.color.GetValue(), grid.color.GetValue());
}

}  // namespace

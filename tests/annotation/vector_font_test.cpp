/*
 * Checks how VectorFont turns font file bytes into per-glyph stroke code and metrics, and how it
 * finds font files on disk. FontBytes builds files in memory, and each case compares the loaded
 * glyph's stroke bytes, width, smallest x and the space width against expected numbers. The file
 * cases write into a TempFontFolder, which the fixture holds for each test. Tests that change
 * Vexa::DATFonts put the saved value back so that later tests see the same setting.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "annotation/fonts/vector_font.h"
#include "model/setup.h"
#include "tests/annotation/font_bytes.h"
#include "tests/annotation/temp_font_folder.h"
#include "tests/common/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the glyph's stroke bytes up to and including the first GlyphEnd, so anything after the
// glyph's end never enters the comparison. A glyph without strokes gives an empty result.
Bytes Strokes(const VectorFont& font, unsigned char code) {
  const auto strokes = font.GlyphStrokes(code);
  Bytes result;
  for (unsigned char b : strokes) {
    result.push_back(b);
    if (b == VectorFont::GlyphEnd) break;
  }
  return result;
}

TEST(VectorFontLoader, BuildsStrokeCodeAndMetricsOrLoadsEmpty) {
  // Width is the largest x minus the smallest in a glyph's points: 110 - 10 = 100 in the first
  // case, and 255 - 230 = 25 in the third. Space width is a third of the widest width read,
  // rounded down: 100 gives 33 and 25 gives 8. In the replacing case the replaced record's 90
  // still sets it to 30.
  struct Case {
    const char* id;
    FontBytes file;
    bool empty;
    unsigned char code;  // the glyph checked
    Bytes strokes;
    unsigned char width, minX, spaceWidth;
  } cases[] = {
      {"move, draw, dot", FontBytes().Record('A', {{'m', 10, 0}, {'d', 110, 200}, {'o', 60, 255}}), false, 'A',
       {250, 10, 0, 110, 200, 252, 60, 255, 253}, 100, 10, 33},
      {"widest glyph 200 gives space 66", FontBytes().Record('W', {{'m', 0, 0}, {'d', 200, 0}}), false, 'W',
       {250, 0, 0, 200, 0, 253}, 200, 0, 66},
      {"move and dot x may use the whole byte", FontBytes().Record('B', {{'m', 255, 9}, {'o', 230, 9}}), false, 'B',
       {250, 255, 9, 252, 230, 9, 253}, 25, 230, 8},
      {"a later record replaces an earlier one",
       FontBytes().Record('C', {{'m', 0, 0}, {'d', 90, 0}}).Record('C', {{'m', 5, 0}, {'d', 35, 0}}), false, 'C',
       {250, 5, 0, 35, 0, 253}, 30, 5, 30},
      {"a length of 2 skips 32 bytes whatever the count",
       FontBytes().Record('D', {{'m', 1, 1}}, 2).Record('E', {{'m', 0, 0}, {'d', 60, 0}}), false, 'E',
       {250, 0, 0, 60, 0, 253}, 60, 0, 20},
      {"a record without commands is no glyph",
       FontBytes().Record('F', {}).Record('G', {{'m', 0, 0}, {'d', 30, 0}}), false, 'F', {}, 0, 0, 10},
      {"code 0 ends the records",
       FontBytes().Record('G', {{'m', 0, 0}, {'d', 30, 0}}).Raw(Bytes(16, 0)).Record('H', {{'m', 0, 0}}), false, 'H',
       {}, 0, 0, 10},
      {"a bad command letter", FontBytes().Record('I', {{'m', 0, 0}, {'x', 1, 1}}), true, 'I', {}, 0, 0, 0},
      {"a line-to x above 200", FontBytes().Record('J', {{'m', 0, 0}, {'d', 201, 1}}), true, 'J', {}, 0, 0, 0},
      {"a record length of 0", FontBytes().Record('K', {{'m', 0, 0}}, 0).Record('L', {{'m', 0, 0}}), true, 'K', {},
       0, 0, 0},
      {"commands past the end of the file", FontBytes().Record('M', {{'m', 0, 0}}, 1, 9), true, 'M', {}, 0, 0, 0},
      {"cut in a command", FontBytes().Record('N', {{'m', 0, 0}, {'d', 4, 4}}).Truncate(16 + 3 + 4), true, 'N', {},
       0, 0, 0},
      {"shorter than the header", FontBytes().Truncate(7), true, 'A', {}, 0, 0, 0},
  };
  // Each case loads a separate font from its bytes, so no case sees another's glyphs. A font that
  // loads empty must report zero metrics and no strokes.
  for (const Case& c : cases) {
    const VectorFont font("TEST", c.file.Bytes());
    EXPECT_EQ(font.IsEmpty(), c.empty) << c.id;
    EXPECT_EQ(Strokes(font, c.code), c.strokes) << c.id;
    EXPECT_EQ(font.GetGlyph(c.code).width, c.width) << c.id;
    EXPECT_EQ(font.GetGlyph(c.code).minX, c.minX) << c.id;
    EXPECT_EQ(font.CharWidth(' '), c.spaceWidth) << c.id;
  }
}

// The walker yields one step per point, and a point that follows another without a code of its own
// is reported as a line-to. A move's x of 240 and y of 250 come back whole, so coordinates up to
// 255 are read as points, not as codes.
TEST(VectorFontLoader, TheWalkerReadsPointsAfterCodesWholeAndStopsAtTheBufferEnd) {
  const VectorFont font("TEST", FontBytes().Record('A', {{'m', 240, 250}, {'d', 3, 4}, {'o', 5, 6}}).Bytes());
  std::vector<std::string> steps;
  StrokeWalker walker(font.GlyphStrokes('A'));
  StrokeWalker::Step step;
  while (walker.Next(step)) steps.push_back(std::to_string(step.code) + ":" + std::to_string(step.x) + "," +
                                            std::to_string(step.y));
  EXPECT_EQ(steps, (std::vector<std::string>{"250:240,250", "251:3,4", "252:5,6"}));

  // A buffer cut without its end code stops at the buffer's end.
  const unsigned char cut[] = {250, 1, 2, 3};
  // Without an end code the walker still returns the move, then stops when the bytes run out
  // rather than reading past them.
  StrokeWalker short_(cut);
  ASSERT_TRUE(short_.Next(step));
  EXPECT_FALSE(short_.Next(step));
}

class VectorFontFiles : public testing::Test {
 protected:
  TempFontFolder folder_;
};

TEST_F(VectorFontFiles, TheBaseNameFindsTheFileAndIsWrittenBack) {
  TempFolder::WriteBytes(folder_.File("ROMAN.DAT"), FontBytes().Record('A', {{'m', 0, 0}, {'d', 50, 0}}).Bytes());
  // The constructor rewrites this buffer with the bare lower-case name, so it must be writable and
  // large enough. The font still keeps the full path it was given as its name.
  char name[32] = "C:\\fonts\\roman.dat";
  const VectorFont font(name);
  EXPECT_STREQ(name, "roman");
  EXPECT_STREQ(font.name.CStr(), "C:\\fonts\\roman.dat");
  EXPECT_EQ(font.CharWidth('A'), 50);
}

TEST_F(VectorFontFiles, MissingAndOversizedFilesLoadEmpty) {
  Bytes huge = FontBytes().Record('A', {{'m', 0, 0}, {'d', 50, 0}}).Bytes();
  // One byte over MaxFileSize is enough for the file to be refused and the font to load empty,
  // just as when no file exists.
  huge.resize(VectorFont::MaxFileSize + 1, 0);
  TempFolder::WriteBytes(folder_.File("HUGE.DAT"), huge);
  for (const char* fontName : {"HUGE", "NOWHERE"}) {
    char name[32];
    std::strcpy(name, fontName);
    EXPECT_TRUE(VectorFont(name).IsEmpty()) << fontName;
  }
}

// A settings file from another installation names a font folder that is
// not here, or one without the program's fonts: the fonts that come with
// the program still load, while a font in the named folder comes from there.
TEST_F(VectorFontFiles, FontsMissingFromTheSetFolderComeFromTheProgramsOwn) {
  TempFolder::WriteBytes(folder_.File("TS.DAT"), FontBytes().Record('A', {{'m', 0, 0}, {'d', 7, 0}}).Bytes());
  struct Case {
    const char* setting;  // null: the test's own folder
    const char* font;
    bool empty;
    int widthOfA;
  } cases[] = {
      {"C:\\VEXACAD\\FONTS", "SIMP_SLO", false, -1},
      {"/nowhere/fonts", "TS", false, -1},
      {nullptr, "SIMP_SLO", false, -1},
      {nullptr, "TS", false, 7},
      {"C:\\VEXACAD\\FONTS", "NOWHERE", true, 0},
  };
  // The setting is put back after every case, so a case with a null setting uses the test's own
  // folder. Only that folder's TS has an A of width 7. With other settings, TS comes from the
  // program's fonts, so its width goes unchecked.
  const Vexa::String own = Vexa::DATFonts;
  for (const Case& c : cases) {
    if (c.setting) Vexa::DATFonts.Assign(c.setting);
    char name[32];
    std::strcpy(name, c.font);
    const VectorFont font(name);
    EXPECT_EQ(font.IsEmpty(), c.empty) << c.font << " with " << Vexa::DATFonts.CStr();
    if (c.widthOfA >= 0) {
      EXPECT_EQ(font.CharWidth('A'), c.widthOfA) << c.font;
    }
    Vexa::DATFonts = own;
  }
}

TEST(VectorFontFolder, AnEmptySettingMeansTheFontsFolderBesideTheProgram) {
  const Vexa::String saved = Vexa::DATFonts;
  Vexa::DATFonts = Vexa::String();
  // An empty setting falls back to a fonts folder with a full path. A set folder only gains a
  // trailing backslash.
  const std::string folder = VectorFont::FontFolder().CStr();
  EXPECT_TRUE(folder.ends_with("\\fonts\\")) << folder;
  EXPECT_NE(folder.front(), '\\') << folder;
  Vexa::DATFonts.Assign("/x/y");
  EXPECT_STREQ(VectorFont::FontFolder().CStr(), "/x/y\\");
  Vexa::DATFonts = saved;
}

}  // namespace

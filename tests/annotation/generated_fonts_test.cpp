// The stroke fonts that the build generates into the fonts folder beside
// the program (here, beside the test program).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "annotation/fonts/vector_font.h"
#include "model/setup.h"
#include "platform/win/codepage.h"
#include "platform/win/paths.h"
#include "tests/common/temp_folder.h"

namespace {

std::vector<unsigned char> FontFile(const char* name) {
  return TempFolder::ReadBytes(platform::ProgramFolder() + "/fonts/" + name + ".DAT");
}

// Every record names a glyph with commands, and the walk over the records
// ends at a record with code 0 inside the file.
void ExpectWellFormedRecords(const std::vector<unsigned char>& file, const char* id) {
  size_t at = 16;
  while (at + 3 <= file.size() && file[at] != 0) {
    EXPECT_GT(file[at + 1], 0) << id << " record at " << at;
    EXPECT_GE(file[at + 2] * 16u, 3u + 3u * file[at + 1]) << id << " record at " << at;
    at += file[at + 2] * 16u;
  }
  EXPECT_LT(at, file.size()) << id;
}

// Whether CP1250 shows the byte as a visible character: not a control, not
// one of the five unassigned bytes (which map to C1 controls), not a space.
bool IsPrintable(unsigned char code) {
  const char32_t u = cp1250::ToUnicode(code);
  return u > 0x20 && !(u >= 0x7F && u <= 0x9F) && u != 0xA0;
}

// Whether the glyph puts anything on paper: a line or a dot.
bool HasInk(const VectorFont& font, unsigned char code) {
  StrokeWalker walker(font.GlyphStrokes(code));
  StrokeWalker::Step step;
  while (walker.Next(step))
    if (step.code != VectorFont::MoveTo) return true;
  return false;
}

TEST(GeneratedFonts, DrawEveryPrintableCp1250CharacterAndLoad) {
  const Vexa::String saved = Vexa::DATFonts;
  Vexa::DATFonts = Vexa::String();
  int printable = 0;
  for (const char* name : {"SIMP_SLO", "TS"}) {
    const std::vector<unsigned char> file = FontFile(name);
    ASSERT_FALSE(file.empty()) << name;
    ExpectWellFormedRecords(file, name);
    char loaded[32];
    std::strcpy(loaded, name);
    const VectorFont font(loaded);
    ASSERT_FALSE(font.IsEmpty()) << name;
    printable = 0;
    for (int code = 0x20; code <= 0xFF; ++code) {
      if (!IsPrintable(static_cast<unsigned char>(code))) continue;
      ++printable;
      EXPECT_TRUE(HasInk(font, static_cast<unsigned char>(code))) << name << " code 0x" << std::hex << code;
    }
    // A no-break space advances as far as a space.
    EXPECT_EQ(font.CharWidth(0xA0), font.CharWidth(' ')) << name;
  }
  // The composed glyphs are no wider than the widest ASCII glyph, m: a
  // space, a third of the widest glyph, is as wide as before.
  const VectorFont simpSlo("SIMP_SLO", FontFile("SIMP_SLO"));
  EXPECT_EQ(simpSlo.CharWidth(' '), simpSlo.CharWidth('m') / 3);
  EXPECT_EQ(printable, 94 + 122) << "the fixture: printable ASCII, then CP1250's upper half";
  Vexa::DATFonts = saved;
}

// The points of a glyph as (code, x, y), in drawing order.
std::vector<std::array<int, 3>> Steps(const VectorFont& font, unsigned char code) {
  std::vector<std::array<int, 3>> steps;
  StrokeWalker walker(font.GlyphStrokes(code));
  StrokeWalker::Step step;
  while (walker.Next(step)) steps.push_back({step.code, step.x, step.y});
  return steps;
}

// A letter with a diacritic is its base letter's strokes followed by the
// accent's, above the letter or, for a cedilla or an ogonek, from the
// baseline down; the escape font draws the same letters.
TEST(GeneratedFonts, AccentedLettersAreTheirBaseLetterAndAnAccent) {
  const VectorFont font("SIMP_SLO", FontFile("SIMP_SLO"));
  const VectorFont escapes("TS", FontFile("TS"));
  struct Case {
    const char* letter;  // CP1250
    char base;
    bool above;
  } cases[] = {{"é", 'e', true}, {"Ä", 'A', true}, {"ů", 'u', true}, {"Ő", 'O', true},
               {"Č", 'C', true}, {"ç", 'c', false}, {"Ę", 'E', false}};
  for (const Case& c : cases) {
    const auto code = static_cast<unsigned char>(c.letter[0]);
    const auto base = Steps(font, static_cast<unsigned char>(c.base));
    const auto accented = Steps(font, code);
    ASSERT_FALSE(base.empty()) << c.base;
    ASSERT_GT(accented.size(), base.size()) << c.letter;
    EXPECT_TRUE(std::equal(base.begin(), base.end(), accented.begin())) << c.letter;
    int baseTop = 0;
    for (const auto& step : base) baseTop = std::max(baseTop, step[2]);
    for (size_t i = base.size(); i < accented.size(); ++i) {
      if (c.above) EXPECT_GT(accented[i][2], baseTop) << c.letter;
      else EXPECT_LE(accented[i][2], 50) << c.letter << ": from the baseline down";
    }
    EXPECT_EQ(Steps(escapes, code), accented) << c.letter;
  }
}

TEST(GeneratedFonts, CapitalsSpanFromBaselineToTwoHundredAndDescendersReachZero) {
  const VectorFont font("SIMP_SLO", FontFile("SIMP_SLO"));
  auto yRange = [&](char code) {
    int low = 255, high = 0;
    StrokeWalker walker(font.GlyphStrokes(static_cast<unsigned char>(code)));
    StrokeWalker::Step step;
    while (walker.Next(step)) {
      low = std::min<int>(low, step.y);
      high = std::max<int>(high, step.y);
    }
    return std::pair(low, high);
  };
  EXPECT_EQ(yRange('H'), std::pair(50, 200));
  EXPECT_EQ(yRange('p').first, 0);
  EXPECT_GT(yRange(static_cast<char>(0x8A)).second, 200);  // the caron over Š
}

TEST(GeneratedFonts, TheHersheyNoticeShipsBesideThem) {
  const std::vector<unsigned char> notice =
      TempFolder::ReadBytes(platform::ProgramFolder() + "/fonts/HERSHEY-FONTS-NOTICE.txt");
  const std::string text(notice.begin(), notice.end());
  EXPECT_NE(text.find("Dr. A. V. Hershey"), std::string::npos);
}

}  // namespace

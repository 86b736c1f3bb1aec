// The stroke fonts that the build generates into the fonts folder beside
// the program (here, beside the test program).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "annotation/fonts/vector_font.h"
#include "model/setup.h"
#include "platform/win/paths.h"
#include "tests/model/temp_folder.h"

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

TEST(GeneratedFonts, HoldEveryRequiredCodeAndLoad) {
  std::string simpSlo;
  for (int c = 33; c <= 126; ++c) simpSlo += static_cast<char>(c);
  simpSlo += "ČčŠšŽžĆćĐđ";
  struct Case {
    const char* name;
    std::string codes;
  } cases[] = {
      {"SIMP_SLO", simpSlo},
      {"TS", "+G_<>DOQPSabsdefgkmunoqpt"},
  };
  const Vexa::String saved = Vexa::DATFonts;
  Vexa::DATFonts = Vexa::String();
  for (const Case& c : cases) {
    const std::vector<unsigned char> file = FontFile(c.name);
    ASSERT_FALSE(file.empty()) << c.name;
    ExpectWellFormedRecords(file, c.name);
    char name[32];
    std::strcpy(name, c.name);
    const VectorFont font(name);
    ASSERT_FALSE(font.IsEmpty()) << c.name;
    for (const char code : c.codes)
      EXPECT_FALSE(font.GlyphStrokes(static_cast<unsigned char>(code)).empty()) << c.name << " code " << +code;
  }
  Vexa::DATFonts = saved;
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

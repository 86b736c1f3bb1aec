/*
 * Reads the .INF companion file, and the .LAY name file with the same stem, into a layer table and
 * checks what each section sets: visibility words, per-layer colours and line types with the two
 * switch words, text styles, and layer names. Before each call to zorbo::ReadZorboInfoFile a
 * zorbo::LayerTableScope is made, and the filled table is read back through it.
 * zorbo::CurrentLayerSwitches() is shared state that several tests set beforehand, to see whether
 * a read keeps or replaces it. Group::GetProperty returns untyped pointers, so Char and Short cast
 * each property to the type it is checked with. The last test checks how zorbo::InfoTokenizer
 * bounds its words and lines.
 */
#include <filesystem>
#include <string>

#include "annotation/fonts/font_lists.h"
#include "document/zorbo/info_tokenizer.h"
#include "document/zorbo/layer_table.h"
#include "document/zorbo/zorbo_companions.h"
#include "model/groups/group.h"
#include "platform/win/paths.h"
#include "tests/document/zorbo/zorbo_fixture.h"

namespace zorbo_test {
namespace {

using Companions = ZorboTest;

// 512 visibility words: layers 1, 3 and 512 visible.
std::string Visibility(const char* lineEnd) {
  // Layer 1 is the first word after the section keyword, so layers[0] gets no visibility property.
  // Layer 3 is spelled in lower case, and the test expects it to count as visible all the same.
  std::string text = std::string("EBENEN") + lineEnd;
  for (int layer = 1; layer <= 512; ++layer)
    text += (layer == 1 || layer == 512 ? "TRUE " : layer == 3 ? "true " : "FALSE ");
  // One more word follows the 512 flags, and the checks stop at layer 512.
  return text + "0" + lineEnd;
}

// Colour numbers in the ZUORDNUNGEN section are taken modulo the palette size, so tests that check
// colours first give the palette a known count of entries.
void SetPalette(VexaDoc& doc, int colours) {
  for (int i = 0; i < colours; ++i) doc.palette.Append(ColorItem(owl::TColor(0), "c"));
}

// Visibility (property 11) and line type (257) are read as one char, and the colour (10) as
// int16_t. A nullptr means the read set no such property on that layer.
const char* Char(const Group& group, int16_t id) { return static_cast<const char*>(group.GetProperty(id)); }
const int16_t* Short(const Group& group, int16_t id) { return static_cast<const int16_t*>(group.GetProperty(id)); }

TEST_F(Companions, DosInfoFileSetsVisibilityColoursLineTypesAndSwitches) {
  VexaDoc* doc = NewDrawing();
  SetPalette(*doc, 16);
  // The header line carries an extra word that is skipped, and blanks after the section keyword
  // must still match. In ZUORDNUNGEN, TRUE is the colour switch and 20, 3, 5 colour layers 0 to 2.
  // FALSE is not a number, so it ends the colour list and becomes the line-type switch; then 1, 7,
  // 2 and end are read for layers 0 to 3.
  const std::string info = "ZORBO INFO 7,00 ignored\r\n" + Visibility("\r\n") +
                           "ZUORDNUNGEN  \r\nTRUE 20 3 5\r\nFALSE 1 7 2 end\r\n";
  SaveText(File("a.INF"), info);
  // The scope makes a table current for the read and hands it back through Table().
  zorbo::LayerTableScope scope;
  zorbo::ReadZorboInfoFile(File("a.INF").c_str(), *doc);
  zorbo::LayerTable& layers = scope.Table();

  EXPECT_EQ(*Char(*layers[1].group, 11), 1);
  EXPECT_EQ(*Char(*layers[2].group, 11), 0);
  EXPECT_EQ(*Char(*layers[3].group, 11), 1);
  EXPECT_EQ(*Char(*layers[512].group, 11), 1);
  EXPECT_EQ(layers[0].group->GetProperty(11), nullptr);

  EXPECT_EQ(*Short(*layers[0].group, 10), 4);  // 20 modulo 16
  EXPECT_EQ(*Short(*layers[2].group, 10), 5);
  // Only three colours were given, so layer 3 has none.
  EXPECT_EQ(layers[3].group->GetProperty(10), nullptr);
  EXPECT_TRUE(zorbo::CurrentLayerSwitches().colorByLayer);
  EXPECT_FALSE(zorbo::CurrentLayerSwitches().lineTypeByLayer);

  EXPECT_EQ(*Char(*layers[0].group, 257), 1);
  EXPECT_EQ(*Char(*layers[1].group, 257), 0);  // 7 is no line type
  EXPECT_EQ(*Char(*layers[2].group, 257), 2);
  EXPECT_NE(layers[3].group->GetProperty(256), nullptr);  // reached by "end"
  EXPECT_EQ(layers[3].group->GetProperty(257), nullptr);
  // The word end is the last one, so layer 4 is never reached and gets neither property.
  EXPECT_EQ(layers[4].group->GetProperty(256), nullptr);

  // No ".LAY" beside it and no default one: numbers.
  EXPECT_STREQ(layers[17].group->Name().CStr(), "17");
}

TEST_F(Companions, ColourListEndingEarlyTakesTheWordAsLineTypeSwitch) {
  VexaDoc* doc = NewDrawing();
  SetPalette(*doc, 16);
  zorbo::CurrentLayerSwitches() = {false, true};
  // TRUE after 1 2 3 ends the colour list for layers 0 to 2 and becomes the line-type switch, and
  // 4 is then layer 0's line type.
  SaveText(File("b.INF"), "A B 1.0\nZUORDNUNGEN\nTRUE 1 2 3 TRUE 4\n");
  zorbo::LayerTableScope scope;
  zorbo::ReadZorboInfoFile(File("b.INF").c_str(), *doc);
  EXPECT_TRUE(zorbo::CurrentLayerSwitches().lineTypeByLayer);
  EXPECT_EQ(*Short(*scope.Table()[2].group, 10), 3);
  EXPECT_EQ(scope.Table()[3].group->GetProperty(10), nullptr);
  EXPECT_EQ(*Char(*scope.Table()[0].group, 257), 4);
}

TEST_F(Companions, EmptyPaletteGivesNoColourAndMissingSectionKeepsSwitches) {
  VexaDoc* doc = NewDrawing();
  zorbo::CurrentLayerSwitches() = {true, false};
  SaveText(File("c.INF"), "A B 1\nZUORDNUNGEN\nTRUE 20 3\n");
  {
    zorbo::LayerTableScope scope;
    zorbo::ReadZorboInfoFile(File("c.INF").c_str(), *doc);
    // With no palette entries there is nothing to take colour 20 modulo, so layer 0 gets no colour
    // property.
    EXPECT_EQ(scope.Table()[0].group->GetProperty(10), nullptr);
  }
  // d.INF has no ZUORDNUNGEN section, so the switches set just before the read must come through
  // unchanged. A file that cannot be opened, in the next test, sets both to true instead.
  SaveText(File("d.INF"), "A B 1\nEBENEN\n");
  zorbo::CurrentLayerSwitches() = {true, false};
  zorbo::LayerTableScope scope;
  zorbo::ReadZorboInfoFile(File("d.INF").c_str(), *doc);
  EXPECT_TRUE(zorbo::CurrentLayerSwitches().colorByLayer);
  EXPECT_FALSE(zorbo::CurrentLayerSwitches().lineTypeByLayer);
}

// A file that cannot be opened still fills the table: both switches turn on, every layer gets
// colour 0 and line type 0, and names are the layer numbers up to 512.
TEST_F(Companions, MissingInfoGivesDefaultsAndNumbersAsNames) {
  VexaDoc* doc = NewDrawing();
  zorbo::CurrentLayerSwitches() = {false, false};
  zorbo::LayerTableScope scope;
  zorbo::ReadZorboInfoFile(File("missing.INF").c_str(), *doc);
  EXPECT_TRUE(zorbo::CurrentLayerSwitches().colorByLayer);
  EXPECT_TRUE(zorbo::CurrentLayerSwitches().lineTypeByLayer);
  EXPECT_EQ(*Short(*scope.Table()[5].group, 10), 0);
  EXPECT_EQ(*Char(*scope.Table()[5].group, 257), 0);
  EXPECT_STREQ(scope.Table()[512].group->Name().CStr(), "512");
}

TEST_F(Companions, LayerNamesFromCompleteRecordsOnly) {
  VexaDoc* doc = NewDrawing();
  SaveText(File("e.INF"), "A B 1\n");
  // Three 17-byte records and five bytes over make 56 bytes in all.
  std::string lay(17 * 3 + 5, '\0');
  lay.replace(0, 5, "Walls");
  lay.replace(17, 17, "SeventeenLetters!");  // no terminator: the whole record
  // record 2 starts with a zero byte; the 5 bytes after record 2 are no record.
  lay.replace(17 * 3, 5, "Trunc");
  // It is saved with the .INF's stem, so the reader finds it beside the .INF.
  SaveText(File("e.LAY"), lay);
  zorbo::LayerTableScope scope;
  zorbo::ReadZorboInfoFile(File("e.INF").c_str(), *doc);
  EXPECT_STREQ(scope.Table()[0].group->Name().CStr(), "Walls");
  EXPECT_STREQ(scope.Table()[1].group->Name().CStr(), "SeventeenLetters!");
  EXPECT_STREQ(scope.Table()[2].group->Name().CStr(), "2");
  EXPECT_STREQ(scope.Table()[3].group->Name().CStr(), "3");
}

TEST_F(Companions, TextSectionSetsStylesAndKeepsFontsForBadIndices) {
  VexaDoc* doc = NewDrawing();
  std::string info = "A B 1\r\nTEXT\r\n";
  // The reader passes over 14 lines after TEXT before the font list begins.
  for (int i = 0; i < 14; ++i) info += "skip\r\n";
  info += "..\\fonts\\TS\r\n";  // font 0: the folder is dropped
  // Fonts 1 to 15 are empty lines, which makes 16 font lines before the style lines.
  for (int i = 1; i < 16; ++i) info += "\r\n";
  // A style line gives the font index first, the slant in degrees fourth and the width fifth.
  info += "0 0 0 30 1.5 2\r\n";    // style 0: font 0
  info += "16 0 0 40 0 0\r\n";     // style 1: no such line, font kept
  info += "5 0 0 nan 0 0\r\n";     // style 2: an empty line, font kept; slant kept
  // These are taken before the read, since the styles are shared and the test checks which ones
  // the read leaves alone.
  VectorFont* before = ZorboTextStyle(1)->font;
  const double slant2 = ZorboTextStyle(2)->slant.Degrees();
  SaveText(File("f.INF"), info);
  zorbo::LayerTableScope scope;
  zorbo::ReadZorboInfoFile(File("f.INF").c_str(), *doc);
  ASSERT_NE(ZorboTextStyle(0)->font, nullptr);
  EXPECT_STREQ(ZorboTextStyle(0)->font->name.CStr(), "TS");
  EXPECT_DOUBLE_EQ(ZorboTextStyle(0)->slant.Degrees(), 30);
  EXPECT_DOUBLE_EQ(ZorboTextStyle(0)->styleWidth, 1.5);
  EXPECT_EQ(ZorboTextStyle(1)->font, before);
  EXPECT_DOUBLE_EQ(ZorboTextStyle(1)->slant.Degrees(), 40);
  EXPECT_DOUBLE_EQ(ZorboTextStyle(2)->slant.Degrees(), slant2);
}

TEST_F(Companions, RelativeDefaultNamesLieInTheProgramFolder) {
  const std::string relative =
      std::filesystem::relative(Folder(), std::filesystem::path(platform::ProgramFolder())).string();
  // Relative default names are resolved against the program folder, so the ini names the test
  // folder relative to it.
  WriteIni("[Files]\r\ndefaultInfo=" + relative + "/G.INF\r\ndefaultLayerInfo=" + relative + "/G.LAY\r\n");
  SaveText(File("G.INF"), "A B 1\r\nZUORDNUNGEN\r\nFALSE\r\n");
  std::string lay(17, '\0');
  lay.replace(0, 4, "Zero");
  SaveText(File("G.LAY"), lay);
  // alone.PIC has no .INF or .LAY of its own, and its one line lies on layer 0, so it takes its
  // layer name and switches from the defaults.
  Records().Line(0, 0, 1, 1, 0, 0, 0).End().Save(File("alone.PIC"));
  VexaDoc* doc = ReadDrawing(File("alone.PIC"));
  ASSERT_EQ(Top(*doc).First()->Groups().Count(), 1);
  EXPECT_STREQ(Top(*doc).First()->Groups()[0]->Name().CStr(), "Zero");
  EXPECT_FALSE(zorbo::CurrentLayerSwitches().colorByLayer);
}

// An over-long word comes back cut to MaxWordLength, and its remaining characters do not come back
// as further words.
TEST(InfoTokenizer, WordsAreBoundedAndTheEndIsReported) {
  const std::string endless(100000, 'x');
  zorbo::InfoTokenizer words(endless);
  std::string word;
  ASSERT_TRUE(words.Word(word));
  EXPECT_EQ(word.size(), zorbo::InfoTokenizer::MaxWordLength);
  EXPECT_FALSE(words.Word(word));
  EXPECT_FALSE(words.Line(word));
  EXPECT_TRUE(words.AtEnd());

  // Blanks, tabs and stray carriage returns before the line feed are trimmed from a line, and the
  // 3000-character line after it is cut to MaxLineLength.
  const std::string text = "TEXT \t\r\r\n" + std::string(3000, 'y');
  zorbo::InfoTokenizer lines(text);
  ASSERT_TRUE(lines.Line(word));
  EXPECT_EQ(word, "TEXT");
  ASSERT_TRUE(lines.Line(word));
  EXPECT_EQ(word.size(), zorbo::InfoTokenizer::MaxLineLength);
  EXPECT_FALSE(lines.Line(word));
}

}  // namespace
}  // namespace zorbo_test

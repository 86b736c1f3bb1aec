/*
 * Tests ColorPalette: its entries in the ColorPalette section of the settings INI file, its
 * section in drawing files, and how a ColorItem draws its swatch and name. The INI tests run on
 * the INI file that SettingsTest provides, and every newly built ColorPalette reads that section,
 * so writing and then building a new palette tests a round trip. RecordedMessages captures what
 * the user would be shown. The file tests write through Vexa::UFile and compare only the bytes
 * behind an 8-byte header.
 */
#include <gtest/gtest.h>

#include "platform/win/winuser.h"

#include <string>
#include <utility>
#include <vector>

#include "model/file_exceptions.h"
#include "model/palette/color_palette.h"
#include "model/ufile.h"
#include "tests/model/memory_canvas.h"
#include "tests/model/recorded_messages.h"
#include "tests/model/settings_fixture.h"
#include "tests/common/temp_folder.h"

namespace {

using Entries = std::vector<std::pair<std::string, COLORREF>>;

Entries EntriesOf(const ColorPalette& palette) {
  Entries entries;
  // Turns the palette into (name, colour) pairs in its own order, so whole palettes compare in one
  // EXPECT_EQ.
  for (const ColorItem& item : palette) entries.emplace_back(item.Name.CStr(), item.Color);
  return entries;
}

class ColorPaletteIniTest : public SettingsTest {
 protected:
  RecordedMessages user_;
};

TEST_F(ColorPaletteIniTest, WithoutTheSectionANewPaletteIsEmpty) {
  WriteIni("[Defaults]\r\nAutoSave=5\r\n");
  ColorPalette palette;
  EXPECT_EQ(palette.Count(), 0);
  // A missing section is no error and shows the user nothing.
  EXPECT_TRUE(user_.Messages().empty());
}

TEST_F(ColorPaletteIniTest, ReadsKeysInOrderWithIntegersInEveryBase) {
  WriteIni(
      "[ColorPalette]\r\n"
      "Hex=0xFF\r\n"
      "Dec=255\r\n"
      "Oct=0377\r\n"
      "Modra=0xFF0000\r\n"
      "Prazna=\r\n");
  // Keys are read in their order in the file, and the base comes from the prefix: 0x for hex, a
  // leading 0 for octal, otherwise decimal, so all three give 255. An empty value reads as 0.
  ColorPalette palette;
  EXPECT_EQ(EntriesOf(palette),
            (Entries{{"Hex", 255}, {"Dec", 255}, {"Oct", 255}, {"Modra", 0xFF0000}, {"Prazna", 0}}));
}

TEST_F(ColorPaletteIniTest, AnEmptySectionKeepsTheEntriesThePaletteHas) {
  WriteIni("[ColorPalette]\r\n");
  ColorPalette palette;
  palette.Append(ColorItem(RGB(1, 2, 3), "Lastna"));
  // ReadIni on an empty section leaves the entries the palette already has.
  palette.ReadIni();
  EXPECT_EQ(EntriesOf(palette), (Entries{{"Lastna", RGB(1, 2, 3)}}));
}

TEST_F(ColorPaletteIniTest, ABadValueIsShownAndTheEntriesBeforeItStay) {
  WriteIni(
      "[ColorPalette]\r\n"
      "Rdeča=0x0000FF\r\n"
      "Zelena=0x00FF00\r\n"
      "Slaba=0x00FFzz\r\n"
      "Modra=0xFF0000\r\n");
  // The palette is built with every new drawing: building it must not fail.
  ColorPalette palette;
  // Reading stops at the first bad value: the entry after it is not read either, and the user sees
  // one message.
  EXPECT_EQ(EntriesOf(palette), (Entries{{"Rdeča", 0x0000FF}, {"Zelena", 0x00FF00}}));
  EXPECT_EQ(user_.Messages(), std::vector<std::string>{"Invalid color in INI file."});
}

TEST_F(ColorPaletteIniTest, WriteThenReadGivesTheSameColoursAtTheSameIndices) {
  const struct {
    const char* id;
    Entries written;
    Entries read;
  } cases[] = {
      {"plain", {{"Rdeča", 0x0000FF}, {"Bela", 0xFFFFFF}}, {{"Rdeča", 0x0000FF}, {"Bela", 0xFFFFFF}}},
      {"duplicates",
       {{"Rdeča", 1}, {"Modra", 2}, {"Rdeča", 3}, {"RDEČA", 4}, {"Rdeča (2)", 5}},
       {{"Rdeča", 1}, {"Modra", 2}, {"Rdeča (3)", 3}, {"RDEČA (4)", 4}, {"Rdeča (2)", 5}}},
      {"names a key cannot hold",
       {{"", 1}, {"a=b", 2}, {" Siva ", 3}, {";Kom", 4}, {"[Sek]", 5}, {"_", 6}},
       {{"_", 1}, {"a_b", 2}, {"Siva", 3}, {"_;Kom", 4}, {"_[Sek]", 5}, {"_ (2)", 6}}},
  };
  for (const auto& c : cases) {
    ColorPalette palette;
    // The constructor has just read the entries written by the previous case, so the palette is
    // cleared first.
    palette.Flush();
    for (const auto& [name, color] : c.written) palette.Append(ColorItem(color, name.c_str()));
    // WriteIni returns the number of entries it wrote, which must equal the count.
    EXPECT_EQ(palette.WriteIni(), palette.Count()) << c.id;

    ColorPalette read;
    // Names come back changed so that each can be a key. A name that repeats an earlier one,
    // regardless of case, gets " (n)" with its 1-based index, so the third entry becomes "Rdeča
    // (3)". An empty name becomes "_", "=" becomes "_", outer spaces are dropped, and a leading
    // ';' or '[' gets "_" in front. The last "_" clashes with the first entry's "_" and becomes "_
    // (2)".
    EXPECT_EQ(EntriesOf(read), c.read) << c.id;
  }
  EXPECT_TRUE(user_.Messages().empty());
}

TEST_F(ColorPaletteIniTest, KeysBeyondAListingBufferAreReadAndRewritten) {
  // 100 keys of 20 characters are four times what a 500-byte listing holds.
  WriteIni("[Other]\r\nkeep=1\r\n");
  ColorPalette palette;
  for (int i = 0; i < 100; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Barva številka %05d", i);
    // Each colour is i times 0x010203, so entry 0 has colour 0.
    palette.Append(ColorItem(static_cast<COLORREF>(i * 0x010203), name));
  }
  EXPECT_EQ(palette.WriteIni(), 100);
  ColorPalette read;
  EXPECT_EQ(EntriesOf(read), EntriesOf(palette));

  // A rewrite removes every old key, also those past the first 500 bytes,
  // and leaves the other sections alone.
  ColorPalette smaller;
  while (smaller.Count() > 1) smaller.RemoveAt(smaller.Count() - 1);
  EXPECT_EQ(smaller.WriteIni(), 1);
  // After the rewrite only the one entry is left.
  EXPECT_EQ(EntriesOf(ColorPalette()), (Entries{{"Barva številka 00000", 0}}));
  EXPECT_NE(ReadIni().find("keep=1"), std::string::npos);
}

TEST_F(ColorPaletteIniTest, ValuesAreWrittenAsSixHexDigits) {
  WriteIni("");
  ColorPalette palette;
  palette.Append(ColorItem(255, "Rdeča"));
  palette.WriteIni();
  // The value is written as 0x and six uppercase hex digits; 255 becomes 0x0000FF.
  EXPECT_EQ(ReadIni(), "[ColorPalette]\r\nRdeča=0x0000FF\r\n");
}

TEST_F(ColorPaletteIniTest, ASystemColourIsWrittenAsTheColourItShowsNow) {
  WriteIni("");
  ColorPalette palette;
  palette.Append(ColorItem(owl::TColor::SysColor(COLOR_WINDOW), "Okno"));
  palette.WriteIni();
  char expected[64];
  std::snprintf(expected, sizeof expected, "[ColorPalette]\r\nOkno=0x%06lX\r\n",
                static_cast<unsigned long>(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(ReadIni(), expected);
}

using Bytes = std::vector<unsigned char>;

class ColorPaletteFileTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // An empty INI makes each palette built in these tests start without entries.
    WriteIni("");
  }

  Bytes Written(const ColorPalette& palette) {
    // Create and Open must both succeed; Written then returns only what follows the 8-byte header.
    EXPECT_TRUE(file_.Create(path_.c_str(), 1));
    EXPECT_EQ(file_.Open(path_.c_str()), 1);
    palette.Write(file_);
    file_.Close();
    Bytes bytes = TempFolder::ReadBytes(path_);
    return Bytes(bytes.begin() + 8, bytes.end());
  }

  // Opens a file whose payload is bytes, positioned at the payload.
  Vexa::UFile& OpenWith(const Bytes& bytes) {
    Bytes all = {0x89, 0x19, 0x08, 0x07, 1, 0, 0, 0};
    all.insert(all.end(), bytes.begin(), bytes.end());
    TempFolder::WriteBytes(path_, all);
    EXPECT_EQ(file_.Open(path_.c_str()), 1);
    return file_;
  }

  TempFolder folder_;
  std::string path_ = folder_.File("a.dft");
  Vexa::UFile file_;
};

TEST_F(ColorPaletteFileTest, WritesCountThenNameAndColourPerEntry) {
  ColorPalette palette;
  // An empty palette writes only its count, 0.
  EXPECT_EQ(Written(palette), (Bytes{0x00, 0x00}));

  palette.Append(ColorItem(255, "Rdeča"));
  // The count is followed, for each entry, by a two-byte name length (5 for the five one-byte
  // characters), the name, and the colour as four bytes low byte first.
  EXPECT_EQ(Written(palette), (Bytes{0x01, 0x00, 0x05, 0x00, 'R', 'd', 'e', 0xE8, 'a', 0xFF, 0x00, 0x00, 0x00}));
}

TEST_F(ColorPaletteFileTest, ReadReplacesThePaletteByTheFileEntries) {
  ColorPalette palette;
  palette.Append(ColorItem(7, "Stara"));
  palette.Read(OpenWith({0x02, 0x00, 0x04, 0x00, 'B', 'e', 'l', 'a', 0xFF, 0xFF, 0xFF, 0x00,  //
                         0x00, 0x00, 0x01, 0x00, 0x00, 0x80}));
  // Reading drops the old entry; the second entry has an empty name and keeps every byte of its
  // colour, high byte included.
  EXPECT_EQ(EntriesOf(palette), (Entries{{"Bela", 0xFFFFFF}, {"", 0x80000001}}));
}

TEST_F(ColorPaletteFileTest, AShortSectionThrowsAndKeepsTheEntriesRead) {
  ColorPalette palette;
  // The count is 3, but the second entry has only one byte of colour, so the read throws and only
  // "A" stays.
  EXPECT_THROW(palette.Read(OpenWith({0x03, 0x00, 0x01, 0x00, 'A', 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 'B', 0x02})),
               Vexa::EOFException);
  EXPECT_EQ(EntriesOf(palette), (Entries{{"A", 1}}));
}

TEST_F(ColorPaletteFileTest, ANegativeCountReadsNoEntries) {
  ColorPalette palette;
  palette.Append(ColorItem(7, "Stara"));
  // FF FF is a count of -1: no entries are read, and the old ones are gone.
  palette.Read(OpenWith({0xFF, 0xFF}));
  EXPECT_EQ(palette.Count(), 0);
}

TEST(ColorItemTest, DrawsAFramedSwatchAndItsNameRightOfIt) {
  constexpr COLORREF kText = RGB(0, 0, 128), kBack = RGB(255, 255, 192), kWhite = RGB(255, 255, 255);
  MemoryCanvas canvas(80, 20);
  // The name is long enough to run past the cell's right edge.
  const ColorItem item(RGB(255, 0, 0), "Rdeca barva z dolgim imenom");
  owl::TRect cell(0, 0, 64, 20);
  item.Draw(canvas.Dc(), cell, kText, kBack);

  // The swatch covers (1, 1) to (24, 18): a one-pixel black frame around
  // the colour. Right of it the name, in the text colour on the background
  // colour from x 30 and y 1 on, cut at the cell's right.
  int namePixels = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 80; ++x) {
      const COLORREF at = canvas.At(x, y);
      // Pixels right of the cell must stay white, so Draw paints nothing outside it.
      if (x >= 64) {
        ASSERT_EQ(at, kWhite) << "pixel " << x << "," << y;
      } else if (x >= 25) {
        if (at == kText) {
          ++namePixels;
          ASSERT_TRUE(x >= 30 && y >= 1) << "pixel " << x << "," << y;
        } else {
          ASSERT_EQ(at, kBack) << "pixel " << x << "," << y;
        }
      } else {
        // Left of x 25 only the framed swatch is drawn; the rest stays white.
        const bool inSwatch = x >= 1 && y >= 1 && y <= 18;
        const bool onFrame = inSwatch && (x == 1 || x == 24 || y == 1 || y == 18);
        const COLORREF expected = onFrame ? RGB(0, 0, 0) : inSwatch ? RGB(255, 0, 0) : kWhite;
        ASSERT_EQ(at, expected) << "pixel " << x << "," << y;
      }
    }
  }
  // More than 30 text pixels show that the name was drawn.
  EXPECT_GT(namePixels, 30);
  // The name runs on to the cell's right edge, where it is cut.
  int atTheEdge = 0;
  // Text pixels in the last two columns show that the name is cut at the edge and not short of it.
  for (int y = 0; y < 20; ++y) atTheEdge += canvas.At(62, y) == kText || canvas.At(63, y) == kText;
  EXPECT_GT(atTheEdge, 0);
  // Draw moves the cell's left edge to 25, the area right of the swatch.
  EXPECT_EQ(cell, owl::TRect(25, 0, 64, 20));
  // Draw leaves the text and background colours set on the context.
  EXPECT_EQ(canvas.Dc().GetTextColor(), kText);
  EXPECT_EQ(canvas.Dc().GetBkColor(), kBack);

  // The context keeps its own pen and brush: a later figure is not red.
  canvas.Dc().Rectangle(66, 2, 72, 8);
  EXPECT_EQ(canvas.At(68, 4), kWhite);
  EXPECT_EQ(canvas.At(66, 4), RGB(0, 0, 0));
}

}  // namespace

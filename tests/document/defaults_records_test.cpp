// The drawing-file payloads of the grid, the text and dimension defaults
// and the single-value sections of a construction document.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "document/construction_sections.h"
#include "document/construction_switches.h"
#include "document/dim_info_io.h"
#include "document/grid_settings.h"
#include "document/text_info_io.h"
#include "model/vexa_string.h"
#include "tests/document/record_file.h"

namespace {

// Eight-byte patterns that the expected payloads use in place of the double fields of a record.
const Bytes kOne = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
const Bytes kThree = {0, 0, 0, 0, 0, 0, 0x08, 0x40};
const Bytes kFour = {0, 0, 0, 0, 0, 0, 0x10, 0x40};
const Bytes kFive = {0, 0, 0, 0, 0, 0, 0x14, 0x40};
const Bytes kSix = {0, 0, 0, 0, 0, 0, 0x18, 0x40};
const Bytes kZero(8, 0);

// Concatenates the parts in order into one expected byte sequence.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// "Arial" in 32 bytes, TrueType, 4 mm, 50 %, 15 %, line spacing 1, five zero bytes.
Bytes DefaultTextRecord() {
  Bytes name = {'A', 'r', 'i', 'a', 'l'};
  name.resize(32, 0);
  return Join({name, {1}, kFour, {50, 0, 15, 0}, kOne, {0, 0, 0, 0, 0}});
}

// The width of -80 and the spacing of 300 need the sign and the high byte of the two-byte fields,
// so a record that dropped either would fail the round trip.
Info::TextInfo SampleText() {
  Info::TextInfo text;
  text.SetFontName("SIMP_SLO.DAT");
  text.type = 0;
  text.height = 2.5;
  text.charWidth = -80;
  text.charSpacing = 300;
  text.lineSpacing = 1.75;
  text.justification = 2;
  text.direction = 1;
  text.italic = 1;
  text.proportional = 1;
  text.decoration = 3;
  return text;
}

// The font names are compared over the whole fixed buffer, so bytes behind the terminator count as
// well.
void ExpectSameText(const Info::TextInfo& a, const Info::TextInfo& b) {
  EXPECT_EQ(0, std::memcmp(a.fontName, b.fontName, Info::TextInfo::FontNameSize));
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.charWidth, b.charWidth);
  EXPECT_EQ(a.charSpacing, b.charSpacing);
  EXPECT_EQ(a.lineSpacing, b.lineSpacing);
  EXPECT_EQ(a.justification, b.justification);
  EXPECT_EQ(a.direction, b.direction);
  EXPECT_EQ(a.italic, b.italic);
  EXPECT_EQ(a.proportional, b.proportional);
  EXPECT_EQ(a.decoration, b.decoration);
}

using GridRecordTest = RecordFileTest;

TEST_F(GridRecordTest, DefaultGridIsFortyBytesWithTheColourAtOffset34) {
  const GridSettings grid;
  const Bytes bytes = Written([&](DwgFile& file) { grid.Write(file); });
  // The expected payload is four eight-byte fields, two flag bytes, the three colour bytes with a
  // zero fourth byte, and two trailing zero bytes.
  EXPECT_EQ(bytes, Join({kZero, kZero, kFive, kFive, {0, 0}, {0x80, 0x80, 0x80, 0}, {0, 0}}));
  EXPECT_EQ(bytes.size(), size_t{GridSettings::RecordSize});
}

TEST_F(GridRecordTest, RoundTripKeepsEveryFieldAndIgnoresTheLastTwoBytes) {
  GridSettings grid;
  grid.origin = {-12.5, 3.25};
  grid.dx = 2.0;
  grid.dy = 0.5;
  grid.visible = 1;
  grid.active = 1;
  grid.color = RGB(1, 2, 3);
  Bytes bytes = Written([&](DwgFile& file) { grid.Write(file); });
  // Both flags are set to 1, so these two checks prove only that the flags sit at offsets 32 and
  // 33, not which flag is which.
  EXPECT_EQ(bytes[32], 1);
  EXPECT_EQ(bytes[33], 1);
  EXPECT_EQ(Bytes(bytes.begin() + 34, bytes.begin() + 38), (Bytes{1, 2, 3, 0}));
  // Filling the trailing two bytes with other values shows that Read skips them and that nothing
  // after the colour is taken from them.
  bytes[38] = 0xAB;
  bytes[39] = 0xCD;

  GridSettings back;
  Read(bytes, [&](DwgFile& file, long) { back.Read(file); });
  EXPECT_EQ(back.origin, grid.origin);
  EXPECT_EQ(back.dx, 2.0);
  EXPECT_EQ(back.dy, 0.5);
  EXPECT_EQ(back.visible, 1);
  EXPECT_EQ(back.active, 1);
  EXPECT_EQ(back.color.GetValue(), RGB(1, 2, 3));
}

using TextRecordTest = RecordFileTest;

TEST_F(TextRecordTest, DefaultTextRecord) {
  const Info::TextInfo text;
  const Bytes bytes = Written([&](DwgFile& file) { Info::WriteRecord(file, text); });
  EXPECT_EQ(bytes, DefaultTextRecord());
  EXPECT_EQ(bytes.size(), size_t{Info::TextInfoRecordSize});
}

TEST_F(TextRecordTest, RoundTrip) {
  const Info::TextInfo text = SampleText();
  const Bytes bytes = Written([&](DwgFile& file) { Info::WriteRecord(file, text); });
  Info::TextInfo back;
  Read(bytes, [&](DwgFile& file, long) { Info::ReadRecord(file, back); });
  ExpectSameText(back, text);
}

// The buffer is first filled with 'x' so that the leftovers behind "Tahoma" would show in the
// record if the writer copied the whole buffer.
TEST_F(TextRecordTest, BytesBehindTheFontNameAreWrittenAsZeros) {
  Info::TextInfo text;
  std::memset(text.fontName, 'x', sizeof text.fontName);
  std::strcpy(text.fontName, "Tahoma");
  const Bytes bytes = Written([&](DwgFile& file) { Info::WriteRecord(file, text); });
  Bytes name = {'T', 'a', 'h', 'o', 'm', 'a'};
  name.resize(32, 0);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 32), name);
}

// All 32 name bytes are 'W' with no terminator; the reader still ends the name after 31
// characters, and the checks on type and height show that the fields after the name are read from
// their usual offsets.
TEST_F(TextRecordTest, UnterminatedFontNameIsCutTo31Characters) {
  Bytes damaged = DefaultTextRecord();
  std::memset(damaged.data(), 'W', 32);
  Info::TextInfo text;
  Read(damaged, [&](DwgFile& file, long) { Info::ReadRecord(file, text); });
  EXPECT_EQ(std::string(text.fontName), std::string(31, 'W'));
  EXPECT_EQ(text.type, 1);
  EXPECT_EQ(text.height, 4.0);

  const Bytes bytes = Written([&](DwgFile& file) { Info::WriteRecord(file, text); });
  Bytes name(31, 'W');
  name.push_back(0);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 32), name);
}

TEST_F(TextRecordTest, SetFontNameKeepsAtMost31Characters) {
  Info::TextInfo text;
  text.SetFontName(std::string(40, 'n').c_str());
  EXPECT_EQ(std::string(text.fontName), std::string(31, 'n'));
}

using DimRecordTest = RecordFileTest;

TEST_F(DimRecordTest, DefaultDimensionRecord) {
  const Info::DimInfo dim;
  const Bytes bytes = Written([&](DwgFile& file) { Info::WriteRecord(file, dim); });
  // The dimension record is the full text record, then precision and arrow type as one byte each,
  // the arrow size, the extension line type as a byte, overhang, offset, both scale values, and
  // the cut flag as a last byte.
  EXPECT_EQ(bytes, Join({DefaultTextRecord(), {2, 1}, kFive, {0}, kThree, kSix, kOne, kOne, {1}}));
  EXPECT_EQ(bytes.size(), size_t{Info::DimInfoRecordSize});
}

TEST_F(DimRecordTest, RoundTrip) {
  Info::DimInfo dim;
  dim.text = SampleText();
  dim.precision = 4;
  dim.arrowType = 3;
  dim.arrowSize = 2.5;
  dim.extLineType = 1;
  dim.extLineOverhang = 1.5;
  dim.offset = 8.0;
  dim.scaleNom = 1.0;
  dim.scaleDen = 50.0;
  dim.cut = 0;
  const Bytes bytes = Written([&](DwgFile& file) { Info::WriteRecord(file, dim); });

  Info::DimInfo back;
  Read(bytes, [&](DwgFile& file, long) { Info::ReadRecord(file, back); });
  ExpectSameText(back.text, dim.text);
  EXPECT_EQ(back.precision, 4);
  EXPECT_EQ(back.arrowType, 3);
  EXPECT_EQ(back.arrowSize, 2.5);
  EXPECT_EQ(back.extLineType, 1);
  EXPECT_EQ(back.extLineOverhang, 1.5);
  EXPECT_EQ(back.offset, 8.0);
  EXPECT_EQ(back.scaleNom, 1.0);
  EXPECT_EQ(back.scaleDen, 50.0);
  EXPECT_EQ(back.cut, 0);
}

using ValueSectionTest = RecordFileTest;

TEST_F(ValueSectionTest, SingleValuePayloads) {
  const Bytes bytes = Written([](DwgFile& file) {
    WriteByteSection(file, 3);
    WriteColorSection(file, RGB(0x10, 0x20, 0x30));
    WriteUInt32Section(file, 1000);
    WriteStringSection(file, Vexa::String("kx9"));
    WriteStringSection(file, Vexa::String());
  });
  // The payloads follow one another with no separator; a string is a two-byte length ahead of its
  // characters, so the empty string adds only its zero length.
  EXPECT_EQ(bytes, (Bytes{3, 0x10, 0x20, 0x30, 0, 0xE8, 0x03, 0, 0, 3, 0, 'k', 'x', '9', 0, 0}));

  unsigned char byte = 0;
  owl::TColor color;
  uint32_t period = 0;
  // Both strings start as "old" so that the reads must replace them, the empty payload included.
  Vexa::String password("old");
  Vexa::String empty("old");
  Read(bytes, [&](DwgFile& file, long) {
    ReadByteSection(file, byte);
    ReadColorSection(file, color);
    ReadUInt32Section(file, period);
    ReadStringSection(file, password);
    ReadStringSection(file, empty);
  });
  EXPECT_EQ(byte, 3);
  EXPECT_EQ(color.GetValue(), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(period, 1000u);
  EXPECT_STREQ(password.CStr(), "kx9");
  EXPECT_STREQ(empty.CStr(), "");
}

TEST(SwitchSectionsTest, EachSwitchHasItsOwnTag) {
  struct Case {
    uint16_t id;
    unsigned char ConstructionSwitches::*member;
  };
  const Case cases[] = {
      {0x2003, &ConstructionSwitches::ortho},        {0x2004, &ConstructionSwitches::snap2GeoPoint},
      {0x2005, &ConstructionSwitches::copy},         {0x2006, &ConstructionSwitches::polyline},
      {0x2007, &ConstructionSwitches::constAid},     {0x2008, &ConstructionSwitches::arc},
      {0x2009, &ConstructionSwitches::fastIsection}, {0x2013, &ConstructionSwitches::dragEnabled},
  };
  // Equal sizes together with a lookup for each id mean that the table holds exactly these eight
  // tags, with none missing and none added.
  ASSERT_EQ(std::size(SwitchSections), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto entry = std::find_if(std::begin(SwitchSections), std::end(SwitchSections),
                                    [&](const SwitchSection& s) { return s.id == c.id; });
    ASSERT_NE(entry, std::end(SwitchSections));
    EXPECT_EQ(entry->member, c.member);
    // Only the dragEnabled tag is marked as not written; every other switch is written.
    EXPECT_EQ(entry->written, c.id == 0x2013 ? SwitchWritten::No : SwitchWritten::Yes);
  }
}

}  // namespace

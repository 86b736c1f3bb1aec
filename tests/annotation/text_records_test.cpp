/*
 * Checks the text record in its file and memory forms byte for byte. Each test builds a sample
 * text, serialises it with FileRecord or Stored, and compares the bytes with a Record assembled
 * field by field. It then reads the bytes back with ReadRecord or Restored and checks the fields
 * and the font entry that were read. Further cases cover font names cut to 31 characters,
 * conversion of older TrueType records by version, and texts carried inside block records.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "tests/annotation/text_fixture.h"

namespace {

using TextRecordTest = TextTest;

// Degrees and radians are given separately, and the degrees are not exactly 30, so the bit-exact
// check after reading shows that the file keeps the degree value itself rather than recomputing
// it.
const Angle kAngle = Angle::FromParts(30.000000000000004, 0.5235987755982989);

// The fields of both sample texts.
DText Sample(uint8_t trueType, const char* font, const char* content) {
  // Every field gets a distinct non-default value, so a field dropped or moved in a record changes
  // the expected bytes.
  DText text;
  text.refPoint = VPt(1.5, -2.25);
  text.height = 5;
  text.charWidth = 70;
  text.spacing = -20;
  text.angle = kAngle;
  text.alignment = 2;
  text.direction = 0;
  text.decoration = 1;
  text.italic = true;
  text.proportional = false;
  text.lineSpacing = 1.5;
  // The kind decides font handling: a vector text (0) read back gets a fontElement, and a TrueType
  // one gets none.
  text.trueType = trueType;
  text.SetFontName(font);
  text.text.Assign(content);
  // Own colour 9 is what the U16(0).U16(9) pair in CommonPart encodes.
  text.color.SetOwn(9);
  return text;
}

// These are the bytes that precede the text's own fields in the file form for a text built by
// Sample.
Record CommonPart() {
  return Record()
      .U16(0)          // no groups
      .U16(0).U8(1)    // own visibility 1
      .U16(0).U16(9)   // own colour 9
      .U16(0x0001);    // flags
}

// Shows the file layout: spacing -20 is written as its 16-bit two's complement, the angle appears
// in both degrees and radians, italic and proportional take two bytes each, and the font name
// takes a fixed 32 bytes before the counted text.
TEST_F(TextRecordTest, VectorAndTrueTypeRecordsByteForByte) {
  struct Case {
    const char* id;
    uint8_t trueType;
    const char* font;
    const char* text;
  } cases[] = {
      {"vector", 0, "SIMP_SLO", "Šrafura_D10"},
      {"TrueType", 1, "Arial", "a\r\nb"},
  };
  for (const Case& c : cases) {
    const DText text = Sample(c.trueType, c.font, c.text);
    const Bytes expected = CommonPart()
                               .Doubles({1.5, -2.25, 5})
                               .U16(70)
                               .U16(static_cast<uint16_t>(-20))
                               .Doubles({kAngle.Degrees(), kAngle.Radians()})
                               .U8(2).U8(0).U8(1)
                               .U16(1).U16(0)
                               .Doubles({1.5})
                               .U8(c.trueType)
                               .Chars(c.font, 32)
                               .String(c.text)
                               .bytes;
    EXPECT_EQ(FileRecord(text), expected) << c.id;

    // Writing what was read must give the same bytes again, so no field is lost or changed in the
    // round trip.
    const DText* read = ReadRecord(expected);
    EXPECT_EQ(FileRecord(*read), expected) << c.id;
    EXPECT_EQ(std::bit_cast<uint64_t>(read->angle.Degrees()), std::bit_cast<uint64_t>(kAngle.Degrees())) << c.id;
    EXPECT_EQ(read->fontElement != nullptr, c.trueType == 0) << c.id;
    EXPECT_STREQ(read->text.CStr(), c.text) << c.id;
  }
}

// A second read of the same vector font must reuse the font entry of the first (equal pointers)
// rather than load another.
TEST_F(TextRecordTest, ReadingFindsOrLoadsTheFontEntry) {
  const DText* first = ReadRecord(FileRecord(Sample(0, "SIMP_SLO", "x")));
  ASSERT_NE(first->fontElement, nullptr);
  EXPECT_FALSE(first->fontElement->font->IsEmpty());
  const DText* second = ReadRecord(FileRecord(*first));
  EXPECT_EQ(second->fontElement, first->fontElement);

  // A name with folder and extension loads the same file and keeps its
  // base name.
  const DText* pathed = ReadRecord(FileRecord(Sample(0, "C:\\FONTS\\SIMP_SLO.DAT", "x")));
  // The folder and the .DAT extension are stripped, leaving the base name.
  EXPECT_STREQ(pathed->fontName, "SIMP_SLO");
  EXPECT_FALSE(pathed->fontElement->font->IsEmpty());
}

TEST_F(TextRecordTest, AFontNameFillingAllThirtyTwoBytesIsCutToThirtyOne) {
  Bytes record = FileRecord(Sample(1, "Arial", "x"));
  // The record ends with the 32-byte name followed by the text "x", which takes 3 bytes here, so
  // the name starts 35 bytes from the end.
  const size_t nameAt = record.size() - 3 - 32;
  std::memset(&record[nameAt], 'N', 32);
  // All 32 bytes are 'N' with no terminator, yet the reader keeps 31 of them and still finds the
  // text after the full 32 bytes.
  const DText* read = ReadRecord(record);
  EXPECT_EQ(std::strlen(read->fontName), 31u);
  EXPECT_STREQ(read->text.CStr(), "x");
}

// With version 0x00010002, a TrueType record (any nonzero kind byte) is converted: height 5 reads
// as 5 × 1.35, line spacing 1.5 as 1.5 × 0.74, spacing as 12, and proportional as true. Width 50
// reads as 105, while ±20000 saturates at 32767 or -32768.
TEST_F(TextRecordTest, OlderTrueTypeRecordsConvertAndVectorRecordsDoNot) {
  struct Case {
    const char* id;
    uint8_t trueType;
    int32_t version;
    int16_t charWidth;
    double height, lineSpacing;
    int16_t expectedCharWidth, expectedSpacing;
    bool proportional;
  } cases[] = {
      {"old TrueType", 1, 0x00010002, 50, 5 * 1.35, 1.5 * 0.74, 105, 12, true},
      {"old TrueType, width beyond 16 bits", 1, 0x00010002, 20000, 5 * 1.35, 1.5 * 0.74, 32767, 12, true},
      {"old TrueType, negative width", 1, 0x00010002, -20000, 5 * 1.35, 1.5 * 0.74, -32768, 12, true},
      {"any other trueType byte counts as TrueType", 7, 0x00010002, 50, 5 * 1.35, 1.5 * 0.74, 105, 12, true},
      {"current TrueType", 1, 0x00010003, 50, 5, 1.5, 50, -20, false},
      {"old vector text", 0, 0x00010002, 50, 5, 1.5, 50, -20, false},
  };
  for (const Case& c : cases) {
    DText text = Sample(c.trueType, c.trueType ? "Arial" : "SIMP_SLO", "x");
    text.charWidth = c.charWidth;
    // The version is passed to both the writer and the reader, so the record is written and parsed
    // as that version.
    const DText* read = ReadRecord(FileRecord(text, c.version), c.version);
    EXPECT_EQ(read->charWidth, c.expectedCharWidth) << c.id;
    EXPECT_EQ(read->spacing, c.expectedSpacing) << c.id;
    EXPECT_DOUBLE_EQ(read->height, c.height) << c.id;
    EXPECT_DOUBLE_EQ(read->lineSpacing, c.lineSpacing) << c.id;
    EXPECT_EQ(read->proportional, c.proportional) << c.id;
  }
}

// After the common part, the memory form stores the angle in radians only, italic and proportional
// as one byte each, and both the font name and the text as counted strings.
TEST_F(TextRecordTest, MemoryRecordRoundTripsWithRadiansAndCountedNames) {
  const DText text = Sample(0, "SIMP_SLO", "ab_G");
  const Bytes record = Stored(text);
  // CommonStoreSize gives the length of the shared prefix, which is dropped so only the text's own
  // bytes are compared.
  const Bytes own(record.begin() + static_cast<long>(text.CommonStoreSize()), record.end());
  EXPECT_EQ(own, Record()
                     .Doubles({1.5, -2.25, 5})
                     .U16(70)
                     .U16(static_cast<uint16_t>(-20))
                     .Doubles({kAngle.Radians()})
                     .U8(2).U8(0).U8(1).U8(1).U8(0)
                     .Doubles({1.5})
                     .U8(0)
                     .String("SIMP_SLO")
                     .String("ab_G")
                     .bytes);
  const DText* restored = Restored(record);
  EXPECT_EQ(Stored(*restored), record);
  EXPECT_NE(restored->fontElement, nullptr);
  EXPECT_EQ(*restored->color.Value(), 9);
}

TEST_F(TextRecordTest, AFontNameOfThirtyTwoCharactersInAMemoryRecordIsCutToThirtyOne) {
  const DText text = Sample(1, "Arial", "x");
  Bytes record = Stored(text);
  // The fixed fields before the name total 50 bytes: three doubles (24), two 16-bit values (4),
  // radians (8), five bytes, line spacing (8) and the kind byte (1).
  const size_t nameAt = text.CommonStoreSize() + 16 + 34;
  Bytes longName(record.begin(), record.begin() + static_cast<long>(nameAt));
  // A 40-character name replaces the stored one, and the text "x" follows it.
  Record tail = Record().String(std::string(40, 'N')).String("x");
  longName.insert(longName.end(), tail.bytes.begin(), tail.bytes.end());
  const DText* restored = Restored(longName);
  EXPECT_EQ(std::string(restored->fontName), std::string(31, 'N'));
}

TEST_F(TextRecordTest, TextsTravelInBlockRecordsUnderTheirClassId) {
  // The text's class id must map back to DText when the block is read, which the dynamic_cast
  // below checks.
  root_.Add(std::make_unique<DText>(Sample(0, "SIMP_SLO", "blok")));
  const Bytes block = WrittenBlock(root_);
  DBlock copy;
  ASSERT_EQ(ReadBlock(block, copy), 1);
  ASSERT_EQ(copy.Count(), 1);
  const auto* read = dynamic_cast<const DText*>(copy.First());
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->text.CStr(), "blok");
}

}  // namespace

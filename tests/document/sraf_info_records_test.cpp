// The drawing-file record of the hatch defaults: the settings, the
// embedded template line and symbol with their end offsets, and the
// trailing rotate-with-object byte.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "document/sraf_info_io.h"
#include "model/file_exceptions.h"
#include "tests/document/fake_libraries.h"
#include "tests/document/record_file.h"

namespace {

class Record {
 public:
  Record& U8(unsigned char v) {
    bytes.push_back(v);
    return *this;
  }
  Record& U16(uint16_t v) {
    U8(static_cast<unsigned char>(v));
    return U8(static_cast<unsigned char>(v >> 8));
  }
  Record& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
  Record& Doubles(std::initializer_list<double> values) {
    for (double v : values) {
      const auto raw = std::bit_cast<std::array<unsigned char, 8>>(v);
      bytes.insert(bytes.end(), raw.begin(), raw.end());
    }
    return *this;
  }
  Record& Append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  Bytes bytes;
};

constexpr uint32_t kHeaderSize = 8;

// The settings part of a default record: angle, origin, line distance, dx, dy.
Record DefaultSettings() { return Record().Doubles({0, 0, 0, 0, 3, 1, 1}); }

// The record of a template line that is not live, from (0, 0) to (0, 0).
Bytes DefaultLineRecord() {
  return Record()
      .U16(0)            // no groups
      .U16(0).U8(1)      // own visibility
      .U16(0).U16(0)     // own colour
      .U16(0)            // flags: not live
      .U16(0).Doubles({0})  // own width
      .U16(0).U8(0)         // own line type
      .Doubles({0, 0, 0, 0})
      .bytes;
}

// The record of a template symbol that is not live and has no block.
Bytes DefaultSymbolRecord() {
  return Record()
      .U16(0)
      .U16(0).U8(1)
      .U16(0).U16(0)
      .U16(0)
      .U8(1)   // the drawing's own block
      .U16(0)  // no block name
      .Doubles({0, 0, 0, 0, 0, 0, 1, 1})  // position, base, rotation, factors
      .bytes;
}

// The object count and the embedded objects behind the settings: class
// id, absolute end offset, record.
Record WithObjects(Record record, const std::vector<std::pair<int16_t, Bytes>>& objects) {
  record.U8(static_cast<unsigned char>(objects.size()));
  for (const auto& [classId, body] : objects) {
    record.U16(static_cast<uint16_t>(classId));
    const auto end = static_cast<uint32_t>(kHeaderSize + record.bytes.size() + 4 + body.size());
    record.U32(end).Append(body);
  }
  return record;
}

using SrafRecordTest = RecordFileTest;

TEST_F(SrafRecordTest, DefaultRecordByteForByte) {
  const Info::SrafInfo sraf;
  const Bytes bytes = Written([&](DwgFile& file) { Info::WriteRecord(file, sraf); });
  const Bytes expected =
      WithObjects(DefaultSettings(), {{4172, DefaultLineRecord()}, {4162, DefaultSymbolRecord()}}).U8(0).bytes;
  EXPECT_EQ(bytes, expected);
  // The end offsets point behind each record: 8 + 57 + 6 + 56 and on.
  EXPECT_EQ(Bytes(expected.begin() + 59, expected.begin() + 63), (Bytes{127, 0, 0, 0}));
}

TEST_F(SrafRecordTest, RoundTripKeepsAnglesBitForBitAndTheTemplates) {
  Drawing drawing;
  FakeLibraries libraries(drawing);
  XBlock* arrow = libraries.AddBlock("simboli.dft", "puščica", 1);
  Info::SrafInfo sraf;
  sraf.document = &drawing;
  sraf.angle = Angle::FromParts(30.000000000000004, 0.5235987755982989);
  sraf.rotateWithObject = 1;
  sraf.origin = {-1, 2.5};
  sraf.lineDistance = 0.75;
  sraf.dx = 5;
  sraf.dy = 6;
  sraf.line.t2 = {10, 0};
  sraf.line.width.SetOwn(0.35);
  sraf.line.lineType.SetOwn(4);
  sraf.symbol.SetBlock(arrow);
  sraf.symbol.scaleX = 2;
  sraf.symbol.rotation = Angle::FromParts(45, 0.7853981633974483);
  const Bytes bytes = Written([&](DwgFile& file) { Info::WriteRecord(file, sraf); });

  Info::SrafInfo back;
  back.document = &drawing;
  Read(bytes, [&](DwgFile& file, long end) { Info::ReadRecord(file, back, end); });
  EXPECT_EQ(std::bit_cast<uint64_t>(back.angle.Degrees()), std::bit_cast<uint64_t>(sraf.angle.Degrees()));
  EXPECT_EQ(std::bit_cast<uint64_t>(back.angle.Radians()), std::bit_cast<uint64_t>(sraf.angle.Radians()));
  EXPECT_EQ(back.rotateWithObject, 1);
  EXPECT_EQ(back.origin, VPt(-1, 2.5));
  EXPECT_EQ(back.lineDistance, 0.75);
  EXPECT_EQ(back.dx, 5.0);
  EXPECT_EQ(back.dy, 6.0);
  EXPECT_EQ(back.line.t2, VPt(10, 0));
  EXPECT_EQ(*back.line.width.Value(), 0.35);
  EXPECT_EQ(*back.line.lineType.Value(), 4);
  EXPECT_FALSE(back.line.IsLive());
  EXPECT_EQ(back.symbol.Block(), arrow);
  EXPECT_EQ(back.symbol.scaleX, 2.0);
  EXPECT_EQ(back.symbol.rotation.Radians(), 0.7853981633974483);
  EXPECT_FALSE(back.symbol.IsLive());
}

TEST_F(SrafRecordTest, RecordWithoutTheLastByteKeepsRotateWithObject) {
  Bytes bytes = WithObjects(DefaultSettings(), {{4172, DefaultLineRecord()}, {4162, DefaultSymbolRecord()}}).bytes;
  Info::SrafInfo sraf;
  sraf.rotateWithObject = 1;
  Read(bytes, [&](DwgFile& file, long end) { Info::ReadRecord(file, sraf, end); });
  EXPECT_EQ(sraf.rotateWithObject, 1);
  EXPECT_EQ(sraf.lineDistance, 3.0);
}

TEST_F(SrafRecordTest, ObjectOfAnotherClassIsSkippedByItsEnd) {
  const Bytes line = DefaultLineRecord();
  Record lineAt2;  // the line from (2, 0) to (0, 0)
  lineAt2.Append(Bytes(line.begin(), line.end() - 32)).Doubles({2, 0, 0, 0});
  const Bytes bytes = WithObjects(DefaultSettings(), {{4999, {0xDE, 0xAD, 0xBE, 0xEF, 0x01}},
                                                      {4172, lineAt2.bytes},
                                                      {4162, DefaultSymbolRecord()}})
                          .U8(1)
                          .bytes;
  Info::SrafInfo sraf;
  Read(bytes, [&](DwgFile& file, long end) { Info::ReadRecord(file, sraf, end); });
  EXPECT_EQ(sraf.line.t1, VPt(2, 0));
  EXPECT_EQ(sraf.rotateWithObject, 1);
}

TEST_F(SrafRecordTest, ObjectEndOutsideTheSectionIsADamagedFile) {
  Record record = WithObjects(DefaultSettings(), {{4172, DefaultLineRecord()}});
  record.U8(0);
  Bytes bytes = record.bytes;
  bytes[59] = 0xFF;  // the line's end lies far behind the section
  Info::SrafInfo sraf;
  EXPECT_THROW(Read(bytes, [&](DwgFile& file, long end) { Info::ReadRecord(file, sraf, end); }), Vexa::EOFException);
}

}  // namespace

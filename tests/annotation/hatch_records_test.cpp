// File and memory records of hatches: golden bytes of each fill type,
// round trips, templates that do not match their fill type, damaged
// records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/file_exceptions.h"
#include "tests/annotation/hatch_fixture.h"
#include "tests/model/record_bytes.h"

namespace {

class HatchRecords : public HatchTest {
 protected:
  static constexpr int32_t kHeader = HeaderSize;

  std::unique_ptr<DSraf> Sample(unsigned char type) {
    auto hatch = std::make_unique<DSraf>();
    hatch->color.SetOwn(3);
    hatch->contour.Append(std::make_unique<CPLine>(VPt(0, 0)));
    auto arc = std::make_unique<CPCircle>();
    arc->start = VPt(10, 0);
    arc->centre = VPt(5, 0);
    arc->radius = 5;
    arc->startAngle = Angle::FromParts(0.0, 0.0);
    arc->endAngle = Angle::FromParts(180.0, 3.14);
    arc->flag = 1;
    hatch->contour.Append(std::move(arc));
    if (type == DSraf::Lines) hatch->SetFillType(type, std::make_unique<DLine>(VPt(0, 0), VPt(2, 2)));
    if (type == DSraf::Symbols) {
      auto symbol = std::make_unique<DSymbol>();
      symbol->SetBlock(libraries_.AddOwn("ZVEZDA"));
      hatch->SetFillType(type, std::move(symbol));
    }
    hatch->fillType = type;
    hatch->angle = Angle::FromParts(45.5, 0.79);
    hatch->xSpacing = 2.5;
    hatch->ySpacing = 4;
    hatch->origin = VPt(-1, 7);
    return hatch;
  }

  DSraf* ReadHatch(const Bytes& record) {
    auto* hatch = static_cast<DSraf*>(root_.Add(std::make_unique<DSraf>()));
    EXPECT_EQ(hatch->Read(Reading(record)), 1);
    return hatch;
  }

  static void ExpectSameFields(const DSraf& a, const DSraf& b) {
    EXPECT_EQ(a.angle.Radians(), b.angle.Radians());
    EXPECT_EQ(a.xSpacing, b.xSpacing);
    EXPECT_EQ(a.ySpacing, b.ySpacing);
    EXPECT_EQ(a.fillType, b.fillType);
    EXPECT_EQ(a.origin, b.origin);
    ASSERT_EQ(a.contour.Count(), b.contour.Count());
    for (int i = 0; i < a.contour.Count(); ++i) {
      EXPECT_EQ(a.contour[i].Kind(), b.contour[i].Kind());
      EXPECT_EQ(a.contour[i].start, b.contour[i].start);
    }
    const auto* arc = dynamic_cast<const CPCircle*>(&b.contour[1]);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->radius, 5);
    EXPECT_EQ(arc->flag, 1);
  }
};

TEST_F(HatchRecords, GoldenBytesOfEachFillType) {
  for (unsigned char type : {DSraf::Solid, DSraf::Lines, DSraf::Symbols}) {
    const std::unique_ptr<DSraf> hatch = Sample(type);
    const Bytes common = Written([&](DwgFile& f) { hatch->DObject::Write(f); });
    Bytes templ;
    if (hatch->Template()) templ = Written([&](DwgFile& f) { hatch->Template()->Write(f); });

    RecordBytes expected;
    expected.bytes = common;
    expected.Doubles({45.5, 0.79, 2.5, 4});
    expected.U16(2);
    // The vertex: kind 2, start, its end offset right after.
    expected.U16(2).Doubles({0, 0});
    int32_t at = kHeader + static_cast<int32_t>(expected.bytes.size()) + 4;
    expected.U16(static_cast<uint16_t>(at)).U16(static_cast<uint16_t>(at >> 16));
    expected.U16(3).Doubles({10, 0});
    at = kHeader + static_cast<int32_t>(expected.bytes.size()) + 4 + 7 * 8 + 1;
    expected.U16(static_cast<uint16_t>(at)).U16(static_cast<uint16_t>(at >> 16));
    expected.Doubles({5, 0, 5, 0, 0, 180, 3.14}).U8(1);
    expected.U8(type);
    if (templ.empty()) {
      expected.U16(0);
    } else {
      expected.U16(1).U16(static_cast<uint16_t>(type == DSraf::Lines ? DLine::ClassId : DSymbol::ClassId));
      at = kHeader + static_cast<int32_t>(expected.bytes.size()) + 4 + static_cast<int32_t>(templ.size());
      expected.U16(static_cast<uint16_t>(at)).U16(static_cast<uint16_t>(at >> 16));
      expected.bytes.insert(expected.bytes.end(), templ.begin(), templ.end());
    }
    expected.Doubles({-1, 7});
    const Bytes written = Written([&](DwgFile& f) { hatch->Write(f); });
    EXPECT_EQ(written, expected.bytes) << int(type);

    const DSraf* read = ReadHatch(written);
    ExpectSameFields(*hatch, *read);
    EXPECT_EQ(read->TemplateMatches(), type != DSraf::Solid);
    if (type == DSraf::Symbols) {
      EXPECT_EQ(static_cast<DSymbol*>(read->Template())->Block(), libraries_.Own()[0].get());
    }
  }
}

// The record of a hatch of type 1 with its line, with the fill type byte
// changed: the template no longer matches.
TEST_F(HatchRecords, MismatchedTemplatesAreSkippedAndTheRestIsRead) {
  const std::unique_ptr<DSraf> hatch = Sample(DSraf::Lines);
  Bytes file = Written([&](DwgFile& f) { hatch->Write(f); });
  Bytes memory = Stored(*hatch);
  // The fill type sits right before the template count in both records.
  auto patchType = [](Bytes& bytes, size_t templateBytes) {
    const size_t at = bytes.size() - 16 - templateBytes - 1;
    bytes[at] = DSraf::Symbols;
  };
  const Bytes line = Written([&](DwgFile& f) { hatch->Template()->Write(f); });
  patchType(file, line.size() + 2 + 2 + 4);
  size_t lineStore = 0;
  hatch->Template()->StoreSize(lineStore);
  patchType(memory, lineStore + 2 + 2);

  const DSraf* read = ReadHatch(file);
  EXPECT_EQ(read->Template(), nullptr);
  EXPECT_EQ(read->fillType, DSraf::Symbols);
  EXPECT_EQ(read->origin, VPt(-1, 7));
  const DSraf* restored = Restored<DSraf>(memory);
  EXPECT_EQ(restored->Template(), nullptr);
  EXPECT_EQ(restored->origin, VPt(-1, 7));
}

TEST_F(HatchRecords, MemoryRecordsKeepEveryFieldAndTheSymbolsBlock) {
  for (unsigned char type : {DSraf::Solid, DSraf::Lines, DSraf::Symbols}) {
    const std::unique_ptr<DSraf> hatch = Sample(type);
    const DSraf* restored = Restored<DSraf>(Stored(*hatch));
    ExpectSameFields(*hatch, *restored);
    EXPECT_EQ(restored->TemplateMatches(), type != DSraf::Solid);
    if (type == DSraf::Symbols) {
      EXPECT_EQ(static_cast<DSymbol*>(restored->Template())->Block(), libraries_.Own()[0].get());
      EXPECT_EQ(restored->Template()->Owner(), nullptr);
    }
  }
  // A template of another type than the fill type is not stored at all.
  std::unique_ptr<DSraf> odd = Sample(DSraf::Lines);
  odd->fillType = DSraf::Symbols;
  EXPECT_EQ(Restored<DSraf>(Stored(*odd))->Template(), nullptr);
}

TEST_F(HatchRecords, DamagedRecordsReadNothingBeyondTheirObject) {
  const std::unique_ptr<DSraf> hatch = Sample(DSraf::Lines);
  const Bytes good = Written([&](DwgFile& f) { hatch->Write(f); });
  const size_t line = Written([&](DwgFile& f) { hatch->Template()->Write(f); }).size();

  // A negative part count reads no parts; the fields after it follow.
  Bytes negative = Written([&](DwgFile& f) { hatch->DObject::Write(f); });
  RecordBytes rest;
  rest.Doubles({0, 0, 1, 1}).U16(0xFFFF).U8(0).U16(0xFFFE).Doubles({3, 4});
  negative.insert(negative.end(), rest.bytes.begin(), rest.bytes.end());
  const DSraf* read = ReadHatch(negative);
  EXPECT_EQ(read->contour.Count(), 0);
  EXPECT_EQ(read->origin, VPt(3, 4));

  // A template end offset beyond the object's own end, inside the next
  // object's record: the file could be read there, the record must not.
  Bytes block;
  {
    DBlock holder(&drawing_);
    holder.Add(Sample(DSraf::Lines));
    holder.Add(Sample(DSraf::Lines));
    block = WrittenBlock(holder);
  }
  // The member count (2), class id (2), object end (4), then the record
  // whose template end offset lies before the template and the origin.
  const size_t templateEnd = 2 + 2 + 4 + good.size() - 16 - line - 4;
  const int32_t intoNext = HeaderSize + static_cast<int32_t>(2 + 2 + 4 + good.size() + 2 + 4 + 40);
  std::memcpy(&block[templateEnd], &intoNext, 4);
  DBlock into(&drawing_);
  ClearMessages();
  EXPECT_EQ(ReadBlock(block, into), 0);
  EXPECT_EQ(into.First(), nullptr);
  EXPECT_EQ(Shown(), std::vector<std::string>{TooFewMembers});
}

}  // namespace

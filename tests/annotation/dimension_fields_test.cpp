// The dimension's own fields in records, and their mirror image.
#include <gtest/gtest.h>

#include <vector>

#include "annotation/dimension/dimension_mirror.h"
#include "annotation/dimension/dimension_record.h"
#include "model/memory_record.h"
#include "tests/annotation/dimension_fields.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Encodes one double with the same writer the record uses, so the expected bytes follow the
// writer's own encoding.
Bytes Double(double value) {
  Bytes bytes;
  Vexa::MemoryWriter(bytes).WriteValue(value);
  return bytes;
}

// Concatenates the parts in the order given.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Every field is set away from its default, some of them negative, so a field that is dropped,
// misplaced or sign-flipped shows up.
DimensionData Sample() {
  DimensionData d;
  d.kind = 1;
  d.refPoint = {1.5, -2};
  d.markKind = 3;
  d.markSize = 2.5;
  d.visibleMarks = 1;
  d.end1 = {10, 0};
  d.end2 = {0, 10};
  d.extension1 = -1;
  d.extension2 = 0.25;
  d.extLineType = 1;
  d.extLineOverhang = 3;
  d.extLineLength1 = 6;
  d.extLineLength2 = -4;
  return d;
}

}  // namespace

TEST(DimensionFields, RecordIsHundredBytesFieldByField) {
  Bytes bytes;
  Vexa::MemoryWriter out(bytes);
  dimension::WriteFields(out, Sample());
  // Kind, refPoint, markKind, markSize, visibleMarks, end1, end2, the two extensions, extLineType,
  // the overhang and the two lengths make four single bytes and twelve doubles: 4 + 96 = 100.
  const Bytes expected =
      Join({{1}, Double(1.5), Double(-2), {3}, Double(2.5), {1}, Double(10), Double(0), Double(0), Double(10),
            Double(-1), Double(0.25), {1}, Double(3), Double(6), Double(-4)});
  EXPECT_EQ(bytes.size(), dimension::RecordSize);
  EXPECT_EQ(bytes, expected);

  DimensionData back;
  Vexa::MemoryReader in(bytes.data(), bytes.size());
  dimension::ReadFields(in, back);
  ExpectSameFields(back, Sample());
  // Reading must take the whole record and no more.
  EXPECT_EQ(in.Position(), dimension::RecordSize);

  // A record one byte short throws EOFException rather than yielding partial fields.
  Vexa::MemoryReader shortRecord(bytes.data(), bytes.size() - 1);
  EXPECT_THROW(dimension::ReadFields(shortRecord, back), Vexa::EOFException);
}

TEST(DimensionFields, MirrorTable) {
  // Mirrored in the x axis (through (0, 0) and (1, 0)) unless said.
  DimensionData linear;
  linear.refPoint = {10, 5};
  linear.end1 = {0, 10};
  linear.end2 = {40, 10};
  linear.extension1 = 1;
  linear.extLineLength1 = 6;
  linear.visibleMarks = 0;

  // Inherits the linear case's refPoint, extension1 = 1, extLineLength1 = 6 and visibleMarks 0.
  DimensionData angular = linear;
  angular.kind = 1;
  angular.end1 = {10, 0};
  angular.end2 = {0, 10};
  angular.extension2 = 2;
  angular.extLineLength2 = 4;

  // For angular kinds the ends swap: end1 becomes the image of end2, (0, 10) to (0, −10), and end2
  // the image of end1, (10, 0), unchanged. The extensions (1, 2) and lengths (6, 4) swap likewise,
  // visibleMarks 0 becomes 1 and 2 stays 2.
  const struct {
    const char* id;
    DimensionData source;
    VPt p, q;
    VPt refPoint, end1, end2;
    double extension1, extension2, length1, length2;
    unsigned char visibleMarks;
  } cases[] = {
      // A linear dimension above the axis goes below it, its ends in order.
      {"linear", linear, {0, 0}, {1, 0}, {10, -5}, {0, -10}, {40, -10}, 1, 0, 6, 0, 0},
      // Mended: an angular dimension's ends swap roles, so that the
      // counter-clockwise arc stays the quarter it was.
      {"angular", angular, {0, 0}, {1, 0}, {10, -5}, {0, -10}, {10, 0}, 2, 1, 4, 6, 1},
      {"kind 3 as 1", [&] {
         DimensionData d = angular;
         d.kind = 3;
         d.visibleMarks = 2;
         return d;
       }(), {0, 0}, {1, 0}, {10, -5}, {0, -10}, {10, 0}, 2, 1, 4, 6, 2},
      // The diagonal y = x swaps the coordinates.
      {"diagonal", linear, {0, 0}, {2, 2}, {5, 10}, {10, 0}, {10, 40}, 1, 0, 6, 0, 0},
  };
  for (const auto& c : cases) {
    DimensionData target;
    // The line through p and q is the mirror, and in every case the kind is copied unchanged.
    dimension::MirrorFields(c.source, c.p, c.q, target);
    EXPECT_EQ(target.refPoint, c.refPoint) << c.id;
    EXPECT_EQ(target.end1, c.end1) << c.id;
    EXPECT_EQ(target.end2, c.end2) << c.id;
    EXPECT_EQ(target.extension1, c.extension1) << c.id;
    EXPECT_EQ(target.extension2, c.extension2) << c.id;
    EXPECT_EQ(target.extLineLength1, c.length1) << c.id;
    EXPECT_EQ(target.extLineLength2, c.length2) << c.id;
    EXPECT_EQ(target.visibleMarks, c.visibleMarks) << c.id;
    EXPECT_EQ(target.kind, c.source.kind) << c.id;
  }
}

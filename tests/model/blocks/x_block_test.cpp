/*
 * Checks a new block's starting state and the byte form of a block header: a two-byte name length,
 * the name, then four doubles, written and read back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "model/blocks/x_block.h"
#include "tests/model/objects/block_fixture.h"

namespace {

using XBlockTest = BlockTest;

// Appends the double's 8 bytes low byte first, the order the header is compared in.
void PutDouble(Bytes& bytes, double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

TEST_F(XBlockTest, ANewBlockIsUnloadedWithAZeroExtentAndNoLibrary) {
  XBlock block(&drawing_, "okno");
  EXPECT_STREQ(block.name.CStr(), "okno");
  EXPECT_EQ(block.loaded, 0);
  EXPECT_EQ(block.extent.min, VPt(0, 0));
  EXPECT_EQ(block.extent.max, VPt(0, 0));
  EXPECT_EQ(block.OwnerList(), nullptr);
  EXPECT_EQ(block.GetDrawing(), &drawing_);
}

TEST_F(XBlockTest, TheHeaderIsTheNameAndTheExtentAndReadingItClearsLoaded) {
  XBlock block(&drawing_, "vrata");
  block.extent = BoundingBox(VPt(-1.5, 2), VPt(210, 297.25));
  // Length 5 as two little-endian bytes, then the name without a terminator, then min x, min y,
  // max x, max y.
  Bytes expected = {5, 0, 'v', 'r', 'a', 't', 'a'};
  for (double v : {-1.5, 2.0, 210.0, 297.25}) PutDouble(expected, v);
  EXPECT_EQ(Written([&](DwgFile& f) { block.WriteHeader(f); }), expected);

  XBlock read(&drawing_);
  // loaded is set first so the test can see ReadHeader clear it.
  read.loaded = 1;
  read.ReadHeader(Reading(expected));
  EXPECT_STREQ(read.name.CStr(), "vrata");
  EXPECT_EQ(read.extent.min, VPt(-1.5, 2));
  EXPECT_EQ(read.extent.max, VPt(210, 297.25));
  EXPECT_EQ(read.loaded, 0);
}

TEST_F(XBlockTest, ATopBlockHasAnEmptyNameInItsHeader) {
  XBlock top(&drawing_);
  // A block made without a name writes a zero length and no characters.
  Bytes expected = {0, 0};
  for (int i = 0; i < 4; ++i) PutDouble(expected, 0.0);
  EXPECT_EQ(Written([&](DwgFile& f) { top.WriteHeader(f); }), expected);
}

}  // namespace

#include "model/objects/build_scratch.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The benchmarks count what a view keeps by the heap and these mappings,
// which the heap does not see: a mapping missed would hide an index.
TEST(BuildScratchTest, MappedBytesCountLargeArraysWhileTheyLive) {
  const size_t before = Vexa::MappedBytesInUse();
  {
    Vexa::ScratchArray<uint8_t> small(Vexa::SmallestMapped - 1);
    EXPECT_EQ(Vexa::MappedBytesInUse(), before);
    Vexa::ScratchArray<uint8_t> large(Vexa::SmallestMapped * 3 / 2);
    EXPECT_GE(Vexa::MappedBytesInUse(), before + Vexa::SmallestMapped * 3 / 2);
    Vexa::MappedVector<uint32_t> kept(Vexa::SmallestMapped);
    EXPECT_GE(Vexa::MappedBytesInUse(), before + Vexa::SmallestMapped * 3 / 2 + Vexa::SmallestMapped * 4);
  }
  EXPECT_EQ(Vexa::MappedBytesInUse(), before);
}

}  // namespace

// The pools that drawing objects live in: freed slots are taken again
// before new memory, chunks are taken only when every slot is in use, and
// the counts that the memory benchmark reads follow every take and give.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "model/groups/grp_value.h"
#include "model/objects/d_line.h"
#include "model/objects/object_pool.h"

namespace {

using Vexa::SlotPool;

TEST(SlotPool, FreedSlotsAreTakenAgainBeforeNewChunks) {
  SlotPool pool(120);
  void* first = pool.Take();
  void* second = pool.Take();
  pool.Give(first);
  pool.Give(second);
  EXPECT_EQ(pool.SlotsInUse(), 0u);
  // The slot given last comes first, and no memory is added for either.
  EXPECT_EQ(pool.Take(), second);
  EXPECT_EQ(pool.Take(), first);
  EXPECT_EQ(pool.Chunks(), 1u);
  EXPECT_EQ(pool.SlotsInUse(), 2u);
}

// Slots over several chunks are distinct, aligned, within their size and
// writable to the last byte; a new chunk comes only when the last is full.
TEST(SlotPool, SlotsFillChunksWithoutOverlapping) {
  for (size_t size : {size_t{8}, size_t{120}, size_t{152}, size_t{512}}) {
    SlotPool pool(size);
    const size_t perChunk = (SlotPool::ChunkBytes - SlotPool::Granule) / size;
    std::vector<unsigned char*> slots;
    for (size_t i = 0; i < 2 * perChunk + 1; ++i) {
      slots.push_back(static_cast<unsigned char*>(pool.Take()));
      std::memset(slots.back(), static_cast<int>(i & 0xFF), size);
      const size_t expectedChunks = i / perChunk + 1;
      ASSERT_EQ(pool.Chunks(), expectedChunks) << size << " slot " << i;
    }
    std::set<unsigned char*> distinct(slots.begin(), slots.end());
    EXPECT_EQ(distinct.size(), slots.size()) << size;
    for (size_t i = 0; i < slots.size(); ++i) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(slots[i]) % SlotPool::Granule, 0u) << size;
      EXPECT_EQ(slots[i][size - 1], static_cast<unsigned char>(i & 0xFF)) << size << " slot " << i;
    }
    for (unsigned char* slot : slots) pool.Give(slot);
    EXPECT_EQ(pool.SlotsInUse(), 0u);
  }
}

// Lines freed one by one (as undo and delete free them) leave their slots
// to the next lines, so a program that makes and drops lines keeps its size.
TEST(ObjectPool, DeletedObjectsLeaveTheirSlotsToNewOnes) {
  if (!Vexa::ObjectPool::TakesSlots(sizeof(DLine))) GTEST_SKIP() << "objects are not pooled in this build";
  std::vector<DLine*> lines;
  for (int i = 0; i < 1000; ++i) lines.push_back(new DLine(VPt(i, 0), VPt(i, 1)));
  const Vexa::ObjectPool::Usage full = Vexa::ObjectPool::CurrentUsage();
  for (DLine* line : lines) delete line;
  EXPECT_EQ(Vexa::ObjectPool::CurrentUsage().slotBytesInUse, full.slotBytesInUse - 1000 * ((sizeof(DLine) + 7) / 8 * 8));
  for (DLine*& line : lines) line = new DLine(VPt(0, 0), VPt(1, 1));
  EXPECT_EQ(Vexa::ObjectPool::CurrentUsage().chunkBytes, full.chunkBytes);
  for (DLine* line : lines) delete line;
}

// A followed value is kept in six bytes: an address beyond them is refused
// rather than cut short.
TEST(GrpValue, FollowsAnyHeapValueAndRefusesAddressesBeyondSixBytes) {
  GrpValue<int16_t> color(3);
  auto* groupValue = new int16_t(9);
  color.Follow(groupValue);
  EXPECT_EQ(color.Value(), groupValue);
  EXPECT_EQ(color.Own(), 3);
  EXPECT_THROW(color.Follow(reinterpret_cast<void*>(uintptr_t{1} << 50)), std::length_error);
  EXPECT_EQ(color.Value(), groupValue);
  color.Follow(const_cast<int16_t*>(&color.Own()));
  EXPECT_TRUE(color.IsOwn());
  delete groupValue;
}

}  // namespace

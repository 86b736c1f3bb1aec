#pragma once
// Where drawing objects live: pools of equal slots, one pool per object
// size, owned by the program.
//
// Drawings hold hundreds of thousands of objects of a few sizes. A slot
// costs no allocator header, taking one is a pointer pop, and the memory of
// a closed drawing stays with its pools for the next one, so opening,
// closing and undo do not depend on when the C library hands memory back to
// the system. Objects are freed one by one (by delete and undo): a freed
// slot goes to its pool's free list and is the next one taken.
//
// Under the address sanitizer every object gets its own allocation, so that
// a use after free is still reported.

#include <cstddef>

namespace Vexa {

// Slots of one size, taken from chunks of the C library's memory that the
// pool keeps for its lifetime.
class SlotPool {
 public:
  // Slots are aligned for any drawing object: sizes step by Granule.
  static constexpr size_t Granule = 8;
  // Below the C library's threshold for mapping a request on its own, so
  // chunks come from the heap (and its large pages, see heap_setup).
  static constexpr size_t ChunkBytes = 64 * 1024;

  // slotSize: a multiple of Granule, at most ChunkBytes.
  explicit SlotPool(size_t slotSize);
  SlotPool(const SlotPool&) = delete;
  SlotPool& operator=(const SlotPool&) = delete;
  ~SlotPool();

  // A free slot, the one freed last first; std::bad_alloc when no chunk can
  // be had.
  void* Take();
  // A slot of this pool back.
  void Give(void* slot) noexcept;

  size_t SlotSize() const { return slotSize_; }
  size_t SlotsInUse() const { return slotsInUse_; }
  size_t Chunks() const { return chunks_; }

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  // A chunk starts with the link to the chunk taken before it.
  struct Chunk {
    Chunk* previous;
  };
  static constexpr size_t ChunkHeader = (sizeof(Chunk) + Granule - 1) / Granule * Granule;

  size_t slotSize_;
  FreeSlot* freeSlots_ = nullptr;
  unsigned char* unused_ = nullptr;  // the untouched rest of the newest chunk
  unsigned char* chunkEnd_ = nullptr;
  Chunk* newestChunk_ = nullptr;
  size_t slotsInUse_ = 0;
  size_t chunks_ = 0;
};

// The program's pools, by size, for every drawing object.
class ObjectPool {
 public:
  // size bytes aligned for any drawing object; never null (std::bad_alloc).
  static void* Allocate(size_t size);
  // Memory from Allocate with the same size.
  static void Free(void* slot, size_t size) noexcept;

  // Whether objects of that size take pool slots (larger ones, and all
  // under the address sanitizer, come from the C library).
  static bool TakesSlots(size_t size);

  // What the pools hold: the chunks they took from the C library, and the
  // bytes of the slots now given out (free slots are not in use, as free
  // memory is not in the C library's count).
  struct Usage {
    size_t chunkBytes = 0;
    size_t slotBytesInUse = 0;
  };
  static Usage CurrentUsage();
};

}  // namespace Vexa

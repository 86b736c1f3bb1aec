/*
 * Hands out fixed-size slots for drawing objects. ObjectPool rounds a size up to a multiple of
 * Granule and picks one of 64 SlotPools. Each SlotPool serves freed slots first, then the
 * untouched rest of its newest chunk, then a new 64 KiB chunk. Sizes above 512 bytes, zero, and
 * every size under the address sanitizer go to the global operator new and delete. Chunks stay
 * with their pool until the pool is destroyed, which the program's pools never are.
 */
#include "model/objects/object_pool.h"

#include <new>

#include "model/heap_setup.h"

namespace Vexa {

SlotPool::SlotPool(size_t slotSize) : slotSize_(slotSize) {}

SlotPool::~SlotPool() {
  while (Chunk* chunk = newestChunk_) {
    newestChunk_ = chunk->previous;
    ::operator delete(chunk);
  }
}

void* SlotPool::Take() {
  void* slot = nullptr;
  if (FreeSlot* freed = freeSlots_) {
    freeSlots_ = freed->next;
    slot = freed;
  } else if (chunkEnd_ - unused_ >= static_cast<std::ptrdiff_t>(slotSize_)) {
    slot = unused_;
    unused_ += slotSize_;
  } else {
    auto* chunk = static_cast<Chunk*>(::operator new(ChunkBytes));
    HeapMayHaveGrown(chunk);
    chunk->previous = newestChunk_;
    newestChunk_ = chunk;
    ++chunks_;
    // The first slot follows the header, which is rounded up to a Granule multiple so that every
    // slot stays aligned.
    slot = reinterpret_cast<unsigned char*>(chunk) + ChunkHeader;
    unused_ = static_cast<unsigned char*>(slot) + slotSize_;
    chunkEnd_ = reinterpret_cast<unsigned char*>(chunk) + ChunkBytes;
  }
  ++slotsInUse_;
  return slot;
}

// A freed slot's own first bytes hold the free-list link, so it costs no extra memory, and the
// next Take returns it first.
void SlotPool::Give(void* slot) noexcept {
  auto* freed = static_cast<FreeSlot*>(slot);
  freed->next = freeSlots_;
  freeSlots_ = freed;
  --slotsInUse_;
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr size_t kLargestSlot = 512;
constexpr size_t kPoolCount = kLargestSlot / SlotPool::Granule;

// Sizes 1 to 8 map to pool 0, 9 to 16 to pool 1, and 505 to 512 to pool 63, whose slots are 512
// bytes.
size_t PoolIndex(size_t size) { return (size - 1) / SlotPool::Granule; }

// Never destroyed: objects may still be freed while the program's statics
// are destroyed at exit.
SlotPool* AllPools() {
  static SlotPool* pools = [] {
    auto* memory = static_cast<SlotPool*>(::operator new(sizeof(SlotPool) * kPoolCount));
    for (size_t i = 0; i < kPoolCount; ++i) ::new (memory + i) SlotPool((i + 1) * SlotPool::Granule);
    return memory;
  }();
  return pools;
}

}  // namespace

bool ObjectPool::TakesSlots(size_t size) { return kPooling && size > 0 && size <= kLargestSlot; }

void* ObjectPool::Allocate(size_t size) {
  if (!TakesSlots(size)) return ::operator new(size);
  return AllPools()[PoolIndex(size)].Take();
}

// The size must be the one given to Allocate, since it alone chooses between a pool and operator
// delete and picks which pool.
void ObjectPool::Free(void* slot, size_t size) noexcept {
  if (!slot) return;
  if (!TakesSlots(size)) {
    ::operator delete(slot);
    return;
  }
  AllPools()[PoolIndex(size)].Give(slot);
}

ObjectPool::Usage ObjectPool::CurrentUsage() {
  Usage usage;
  // Without pooling nothing is counted, and both totals stay zero.
  if (!kPooling) return usage;
  for (size_t i = 0; i < kPoolCount; ++i) {
    const SlotPool& pool = AllPools()[i];
    usage.chunkBytes += pool.Chunks() * SlotPool::ChunkBytes;
    usage.slotBytesInUse += pool.SlotsInUse() * pool.SlotSize();
  }
  return usage;
}

}  // namespace Vexa

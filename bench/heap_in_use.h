#pragma once
// The bytes the program's allocators hand out, for the benchmarks that
// count what a drawing or its caches take: the C library's count, with the
// slots in use of the object pools (object_pool.h) in place of their chunks,
// and the large arrays of indexes and lists, which are mapped apart
// (build_scratch.h).

#include <malloc.h>

#include <cstddef>

#include "model/objects/build_scratch.h"
#include "model/objects/object_pool.h"

// The sanitizers' allocator keeps no statistics that the C library reports.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kHeapStatistics = false;
#else
inline constexpr bool kHeapStatistics = true;
#endif

inline size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  const Vexa::ObjectPool::Usage pools = Vexa::ObjectPool::CurrentUsage();
  return info.uordblks + info.hblkhd - pools.chunkBytes + pools.slotBytesInUse + Vexa::MappedBytesInUse();
}

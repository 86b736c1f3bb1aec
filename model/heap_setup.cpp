#include "model/heap_setup.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace Vexa {

namespace {
// Free memory at the top of the heap stays in the process up to this size.
constexpr int kKeptFreeTop = 1 << 30;
// The heap grows by at least this much beyond each request: a large
// drawing's objects fit in its first step.
constexpr int kGrowthStep = 256 << 20;
// A large page of the processor; smaller requests below the allocator's
// mapping threshold grow the heap.
constexpr uintptr_t kLargePage = 2 << 20;
constexpr size_t kHeapRequest = 64 << 10;
constexpr int kMostRequests = 64;

// The end of the heap up to which large pages were asked for; 0 while the
// heap is not the C library's own (a sanitizer's allocator) or not set up.
std::atomic<uintptr_t> advisedEnd{0};

// Asks for large pages for the heap's whole steps from `from` up to its
// top, and notes where they end.
void AdviseUpToTop(uintptr_t from) {
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  from = (from + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t to = end & ~(kLargePage - 1);
  if (to <= from) return;
  madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  advisedEnd.store(to, std::memory_order_relaxed);
}

// Opening a large drawing in a new process spent most of its time in page
// faults, one per 4 KiB of new objects. Where the system gives large pages
// on request, the heap's first step asks for them: one fault then maps
// 2 MiB. Memory is still taken only as it is used.
void AskForLargePages() {
  // Grow the heap by its step now, so that the step can be marked.
  const void* top = sbrk(0);
  std::vector<void*> requests;
  while (sbrk(0) == top && requests.size() < kMostRequests) requests.push_back(malloc(kHeapRequest));
  for (void* request : requests) free(request);
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  const struct mallinfo2 heap = mallinfo2();
  if (heap.arena == 0 || heap.arena > end) return;  // another allocator (a sanitizer's)
  AdviseUpToTop(end - heap.arena);
}
}  // namespace

void KeepFreedMemoryForDrawings() {
  static bool done = false;
  if (done) return;
  done = true;
  // Setting the threshold also stops the library from moving it.
  mallopt(M_TRIM_THRESHOLD, kKeptFreeTop);
  mallopt(M_TOP_PAD, kGrowthStep);
  AskForLargePages();
}

void HeapMayHaveGrown(const void* taken) {
  const uintptr_t advised = advisedEnd.load(std::memory_order_relaxed);
  if (advised == 0 || reinterpret_cast<uintptr_t>(taken) < advised) return;
  AdviseUpToTop(advised);
}

}  // namespace Vexa

#include "model/objects/build_scratch.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

#include "model/worker_pool.h"

namespace Vexa {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPage = 4096;  // the smallest page of the processors the program runs on

// What a mapping of the bytes takes: whole huge pages for working memory,
// and for kept memory where that adds little, or else small pages at the
// end.
size_t MappedSize(size_t bytes, Lifetime lifetime) {
  const size_t huge = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  if (lifetime == Lifetime::Build || huge - bytes <= bytes / 8) return huge;
  return (bytes + kPage - 1) & ~(kPage - 1);
}

std::atomic<size_t> mappedBytes{0};
}  // namespace

size_t MappedBytesInUse() { return mappedBytes.load(std::memory_order_relaxed); }

void* MapBytes(size_t bytes, Lifetime lifetime) {
  if (bytes < SmallestMapped) {
    if (void* data = std::malloc(bytes ? bytes : 1)) return data;
    throw std::bad_alloc();
  }
  // Starting on a huge page's border, so that every whole huge page of it
  // can be one; the rest, at the end, in small pages.
  const size_t whole = MappedSize(bytes, lifetime);
  void* mapped = mmap(nullptr, whole + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  if (const uintptr_t end = start + whole + kHugePage; end > aligned + whole)
    munmap(reinterpret_cast<void*>(aligned + whole), end - aligned - whole);
  void* data = reinterpret_cast<void*>(aligned);
  madvise(data, whole, MADV_HUGEPAGE);
  mappedBytes.fetch_add(whole, std::memory_order_relaxed);
  return data;
}

void UnmapBytes(void* data, size_t bytes, Lifetime lifetime) {
  if (!data) return;
  if (bytes < SmallestMapped)
    std::free(data);
  else if (munmap(data, MappedSize(bytes, lifetime)) == 0)
    mappedBytes.fetch_sub(MappedSize(bytes, lifetime), std::memory_order_relaxed);
}

BuildWorkers::BuildWorkers(size_t count, size_t minPerPart, unsigned maxParts) {
  const size_t byCount = minPerPart ? count / minPerPart : count;
  if (byCount <= 1 || maxParts <= 1) return;
  parts_ = static_cast<unsigned>(std::min<size_t>({WorkerPool::Shared().Threads(), maxParts, byCount}));
}

void BuildWorkers::Run(FunctionRef<void(unsigned part)> work) { WorkerPool::Shared().Run(parts_, work); }

BuildWorkers::Range BuildWorkers::Share(unsigned part, size_t count, size_t align) const {
  const size_t units = (count + align - 1) / align;
  const size_t first = units * part / parts_, last = units * (part + 1) / parts_;
  return Range{std::min(first * align, count), std::min(last * align, count)};
}

}  // namespace Vexa

#include "model/objects/build_scratch.h"

#include <sched.h>
#include <sys/mman.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>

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
}  // namespace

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
  return data;
}

void UnmapBytes(void* data, size_t bytes, Lifetime lifetime) {
  if (!data) return;
  if (bytes < SmallestMapped)
    std::free(data);
  else
    munmap(data, MappedSize(bytes, lifetime));
}

struct BuildWorkers::Shared {
  std::mutex mutex;
  std::condition_variable start, done;
  uint64_t generation = 0;
  unsigned pending = 0;
  bool stop = false;
  const FunctionRef<void(unsigned)>* work = nullptr;
};

unsigned BuildWorkers::Processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
}

BuildWorkers::BuildWorkers(size_t count, size_t minPerPart, unsigned maxParts) {
  const size_t byCount = minPerPart ? count / minPerPart : count;
  if (byCount <= 1 || maxParts <= 1) return;
  const size_t wanted = std::min<size_t>({Processors(), maxParts, byCount});
  if (wanted <= 1) return;
  shared_ = new Shared;
  threads_.reserve(wanted - 1);
  try {
    for (unsigned part = 1; part < wanted; ++part) threads_.emplace_back(&BuildWorkers::Serve, this, part);
  } catch (const std::system_error&) {
    // Fewer threads share the work.
  }
  parts_ = static_cast<unsigned>(threads_.size()) + 1;
}

BuildWorkers::~BuildWorkers() {
  if (!shared_) return;
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->start.notify_all();
  for (std::thread& thread : threads_) thread.join();
  delete shared_;
}

void BuildWorkers::Run(FunctionRef<void(unsigned part)> work) {
  if (threads_.empty()) {
    work(0);
    return;
  }
  {
    const std::lock_guard lock(shared_->mutex);
    shared_->work = &work;
    shared_->pending = static_cast<unsigned>(threads_.size());
    ++shared_->generation;
  }
  shared_->start.notify_all();
  work(0);
  std::unique_lock lock(shared_->mutex);
  shared_->done.wait(lock, [this] { return shared_->pending == 0; });
}

void BuildWorkers::Serve(unsigned part) {
  uint64_t seen = 0;
  while (true) {
    const FunctionRef<void(unsigned)>* work = nullptr;
    {
      std::unique_lock lock(shared_->mutex);
      shared_->start.wait(lock, [&] { return shared_->stop || shared_->generation != seen; });
      if (shared_->stop) return;
      seen = shared_->generation;
      work = shared_->work;
    }
    (*work)(part);
    {
      const std::lock_guard lock(shared_->mutex);
      if (--shared_->pending == 0) shared_->done.notify_one();
    }
  }
}

BuildWorkers::Range BuildWorkers::Share(unsigned part, size_t count, size_t align) const {
  const size_t units = (count + align - 1) / align;
  const size_t first = units * part / parts_, last = units * (part + 1) / parts_;
  return Range{std::min(first * align, count), std::min(last * align, count)};
}

}  // namespace Vexa

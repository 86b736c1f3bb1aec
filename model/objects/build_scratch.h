#pragma once
// What the builds of large indexes work with: arrays mapped straight from
// the system and given back to it whole when they go, and the threads that
// share a build's passes.
//
// A build of a million members works through tens of megabytes it keeps no
// part of. Taken from the heap, that memory would stay with the process
// after the build (the heap keeps large freed blocks for later requests),
// so the process would grow by the working memory of its largest build
// and not only by what the index keeps. A ScratchArray of any size that
// counts is its own mapping, unmapped when the array goes.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/function_ref.h"

namespace Vexa {

// Bytes for a build's arrays. Large ones are a mapping of their own, given
// back to the system whole when freed, and taken from it a huge page at a
// time where whole huge pages fit: a build touches every page of its
// arrays once, and taking each small page from the system costs more than
// filling it. Smaller ones come from the heap, which reuses them.
// MapBytes throws std::bad_alloc when the memory cannot be had; UnmapBytes
// takes the same size and lifetime.
enum class Lifetime { Build, Kept };
void* MapBytes(size_t bytes, Lifetime lifetime);
void UnmapBytes(void* data, size_t bytes, Lifetime lifetime);
// From this size on, the bytes are mapped.
inline constexpr size_t SmallestMapped = size_t{2} << 20;
// The bytes mapped now: the C library's heap does not count them.
size_t MappedBytesInUse();

// For vectors that a build fills and an index keeps.
template <class T>
struct MappedAllocator {
  using value_type = T;
  MappedAllocator() = default;
  template <class U>
  MappedAllocator(const MappedAllocator<U>&) {}  // NOLINT(google-explicit-constructor): rebinding
  T* allocate(size_t count) { return static_cast<T*>(MapBytes(count * sizeof(T), Lifetime::Kept)); }
  // Grown vectors are left as they are, for the build fills them.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
  void deallocate(T* data, size_t count) { UnmapBytes(data, count * sizeof(T), Lifetime::Kept); }
  friend bool operator==(const MappedAllocator&, const MappedAllocator&) { return true; }
};

template <class T>
using MappedVector = std::vector<T, MappedAllocator<T>>;

// An array of count values for the working memory of a build,
// uninitialized (T copies as bytes).
template <class T>
class ScratchArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  ScratchArray() = default;
  explicit ScratchArray(size_t count)
      : data_(static_cast<T*>(MapBytes(count * sizeof(T), Lifetime::Build))), size_(count) {}
  ~ScratchArray() { UnmapBytes(data_, size_ * sizeof(T), Lifetime::Build); }
  ScratchArray(ScratchArray&& other) noexcept { swap(other); }
  ScratchArray& operator=(ScratchArray&& other) noexcept {
    ScratchArray gone(std::move(other));
    swap(gone);
    return *this;
  }

  T* data() const { return data_; }
  size_t size() const { return size_; }
  T& operator[](size_t i) const { return data_[i]; }
  T* begin() const { return data_; }
  T* end() const { return data_ + size_; }
  void swap(ScratchArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
  }

 private:
  T* data_ = nullptr;
  size_t size_ = 0;
};

// The parts of the passes of one build, run on the worker pool
// (model/worker_pool.h): a pass runs work(part) for every part from 0 to
// Parts() and returns once all are done. With one part it runs on the
// calling thread alone.
class BuildWorkers {
 public:
  // As many parts as the pool's threads, at most maxParts, and none of
  // fewer than minPerPart of count items.
  BuildWorkers(size_t count, size_t minPerPart, unsigned maxParts = 8);
  BuildWorkers(const BuildWorkers&) = delete;
  BuildWorkers& operator=(const BuildWorkers&) = delete;

  unsigned Parts() const { return parts_; }
  // work must not throw.
  void Run(FunctionRef<void(unsigned part)> work);

  // The items of part out of count items in Parts() runs, each but the
  // last a multiple of align long.
  struct Range {
    size_t begin, end;
  };
  Range Share(unsigned part, size_t count, size_t align = 1) const;

 private:
  unsigned parts_ = 1;
};

}  // namespace Vexa

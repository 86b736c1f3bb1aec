#pragma once
// A table of values each made once, on first use, by whichever thread asks
// for it first: drawing passes on several threads share fonts, their
// glyphs and their measures. Reading a value already made takes no lock;
// making one holds the table's own lock, so a value may be made from the
// values of another table but not of its own.

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

namespace gdi {

template <class T, size_t N>
class OnceTable {
 public:
  OnceTable() = default;
  OnceTable(const OnceTable&) = delete;
  OnceTable& operator=(const OnceTable&) = delete;
  ~OnceTable() {
    for (std::atomic<T*>& entry : entries_) delete entry.load(std::memory_order_relaxed);
  }

  // The value at i when it is made, else null.
  const T* Find(size_t i) const { return entries_[i].load(std::memory_order_acquire); }
  // The value at i; make() gives it when there is none yet.
  template <class Make>
  const T& Get(size_t i, Make&& make) {
    if (const T* known = entries_[i].load(std::memory_order_acquire)) return *known;
    const std::lock_guard lock(mutex_);
    if (const T* known = entries_[i].load(std::memory_order_relaxed)) return *known;
    T* made = new T(make());
    entries_[i].store(made, std::memory_order_release);
    return *made;
  }

 private:
  std::array<std::atomic<T*>, N> entries_{};
  std::mutex mutex_;
};

}  // namespace gdi

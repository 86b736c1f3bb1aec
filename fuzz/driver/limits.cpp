#include "fuzz/driver/limits.h"

#include <malloc.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

#include "fuzz/driver/harness.h"
#include "fuzz/driver/program.h"

#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's allocator interface (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                          void (*onFree)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* block);
#endif

namespace fuzz {
namespace {

// Bytes held through operator new since the input began, their peak, and
// the limit; counting is armed only while an input runs.
std::atomic<bool> armed{false};
std::atomic<long long> live{0};
std::atomic<long long> peak{0};
long long limit = 0;
size_t memoryFloor = size_t{16} << 20;

[[noreturn]] void Broken(const char* what) {
  // No allocation here: the report may come from inside operator new.
  const char prefix[] = "fuzz limit broken: ";
  (void)!write(2, prefix, sizeof prefix - 1);
  (void)!write(2, what, __builtin_strlen(what));
  (void)!write(2, "\n", 1);
  std::abort();
}

void Count(long long size) {
  if (!armed.load(std::memory_order_relaxed)) return;
  const long long now = live.fetch_add(size) + size;
  if (now > peak.load(std::memory_order_relaxed)) peak.store(now, std::memory_order_relaxed);
  if (now > limit) Broken("memory: the reader allocates more than the input's size allows");
}

void Uncount(long long size) {
  if (armed.load(std::memory_order_relaxed)) live.fetch_sub(size);
}

#ifdef __SANITIZE_ADDRESS__
// Under AddressSanitizer its allocator reports every allocation, so
// operator new stays its own and keeps its mismatch checks.
void OnMalloc(const volatile void*, size_t size) { Count(static_cast<long long>(size)); }
void OnFree(const volatile void* block) {
  if (block) Uncount(static_cast<long long>(__sanitizer_get_allocated_size(block)));
}
[[maybe_unused]] const bool hooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
#else
#define VEXA_FUZZ_COUNTING_NEW 1
#endif

#ifdef VEXA_FUZZ_COUNTING_NEW
// Without AddressSanitizer every operator new goes through the count; a
// request over the limit is refused before it is made.
void* Allocate(size_t size) {
  if (armed.load(std::memory_order_relaxed) && live.load(std::memory_order_relaxed) + static_cast<long long>(size) > limit)
    Broken("memory: the reader allocates more than the input's size allows");
  void* block = std::malloc(size ? size : 1);
  if (block) Count(static_cast<long long>(malloc_usable_size(block)));
  return block;
}

void Release(void* block) {
  if (block) Uncount(static_cast<long long>(malloc_usable_size(block)));
  std::free(block);
}
#endif

void OnAlarm(int) { Broken("time: the input took more processor time than the time limit"); }

// Counts the processor time the process spends, in all its threads, not the
// time on the wall: on a machine busy with other work an input takes longer
// on the wall but not more of the processor. A reader that hangs spins; one
// that would wait for ever is caught by the test's own timeout.
class Watchdog {
 public:
  explicit Watchdog(unsigned ms) : ms_(ms) {
    if (!ms_) return;
    signal(SIGPROF, OnAlarm);
    Set(ms_);
  }
  ~Watchdog() {
    if (ms_) Set(0);
  }

 private:
  static void Set(unsigned ms) {
    itimerval timer{};
    timer.it_value.tv_sec = ms / 1000;
    timer.it_value.tv_usec = static_cast<suseconds_t>(ms % 1000) * 1000;
    setitimer(ITIMER_PROF, &timer, nullptr);
  }
  unsigned ms_;
};

}  // namespace

void SetMemoryFloor(size_t bytes) { memoryFloor = bytes; }

void RunWithinLimits(std::span<const unsigned char> input, unsigned timeoutMs) {
  limit = static_cast<long long>(memoryFloor + kMemoryPerInputByte * input.size());
  BeginInput();
  live = 0;
  peak = 0;
  // Memory allocated before the input and freed during it lowers the count:
  // the bound is on what the reader adds.
  armed = true;
  {
    Watchdog watchdog(timeoutMs);
    try {
      Run(input);
    } catch (const std::exception& error) {
      armed = false;
      std::fprintf(stderr, "fuzz limit broken: exception %s escaped the reader: %s\n", typeid(error).name(), error.what());
      std::abort();
    } catch (...) {
      Broken("an exception escaped the reader");
    }
  }
  armed = false;
}

size_t LastPeakBytes() { return static_cast<size_t>(peak.load()); }

}  // namespace fuzz

#ifdef VEXA_FUZZ_COUNTING_NEW
void* operator new(size_t size) {
  if (void* block = fuzz::Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return fuzz::Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return fuzz::Allocate(size); }
void operator delete(void* block) noexcept { fuzz::Release(block); }
void operator delete[](void* block) noexcept { fuzz::Release(block); }
void operator delete(void* block, size_t) noexcept { fuzz::Release(block); }
void operator delete[](void* block, size_t) noexcept { fuzz::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { fuzz::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { fuzz::Release(block); }
#endif

#pragma once
// The processor time the test process has spent, in all its threads, as a
// clock for std::chrono. Tests that catch work growing out of bounds (a
// quadratic walk, a copy per call) measure with it rather than with the
// wall clock, which a machine busy with other work stretches.

#include <time.h>

#include <chrono>

struct CpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<CpuClock>;
  static constexpr bool is_steady = true;

  static time_point now() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return time_point(std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec));
  }
};

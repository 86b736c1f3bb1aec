#pragma once
// A short run (VEXA_BENCH_SHORT set in the environment, as CI runs the
// program): every benchmark once, to show that each sets up what it uses
// and passes its checks. Its figures mean nothing.

#include <cstdint>
#include <cstdlib>

inline bool ShortBenchRun() {
  static const bool isShort = std::getenv("VEXA_BENCH_SHORT") != nullptr;
  return isShort;
}

// A benchmark's fixed number of iterations; one in a short run.
inline int64_t BenchIterations(int64_t count) { return ShortBenchRun() ? 1 : count; }

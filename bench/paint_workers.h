#pragma once
// How many workers the paint of the programs the benchmarks start may use,
// for timing a command on one core and on all the process may run on.

#include <algorithm>

#include "bench/short_run.h"
#include "model/worker_pool.h"

// The processors the process may run on (its affinity): the paint's
// workers when nothing else is asked. A short run, which only shows that
// the benchmarks work, takes two at most: a test build draws every picture
// in bands, which on many workers costs more processor time than the
// test's limit allows.
inline unsigned AllPaintWorkers() {
  const unsigned all = Vexa::WorkerPool::Processors();
  return ShortBenchRun() ? std::min(all, 2u) : all;
}

// The paint (and every other work that divides) of the programs started
// from now on uses count workers.
inline void UsePaintWorkers(unsigned count) {
  Vexa::WorkerPool::Shared().SetThreads(count == Vexa::WorkerPool::Processors() ? 0 : count);
}

// The worker pool runs every part of a job once, shares the parts among
// its threads, and runs a job asked for inside another on the asking
// thread alone.
#include "model/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

class PoolThreads {
 public:
  explicit PoolThreads(unsigned threads) { Vexa::WorkerPool::Shared().SetThreads(threads); }
  ~PoolThreads() { Vexa::WorkerPool::Shared().SetThreads(0); }
  PoolThreads(const PoolThreads&) = delete;
  PoolThreads& operator=(const PoolThreads&) = delete;
};

TEST(WorkerPoolTest, RunsEveryPartOnceOnAnyNumberOfThreads) {
  for (const unsigned threads : {1u, 2u, 3u, 8u}) {
    const PoolThreads set(threads);
    for (const unsigned parts : {1u, 2u, 7u, 100u}) {
      std::vector<std::atomic<int>> runs(parts);
      Vexa::WorkerPool::Shared().Run(parts, [&](unsigned part) { ++runs[part]; });
      for (unsigned part = 0; part < parts; ++part)
        EXPECT_EQ(runs[part], 1) << threads << " threads, part " << part << " of " << parts;
    }
  }
}

// Each part waits until another thread has taken one too: the job ends
// only when the pool's threads share it.
TEST(WorkerPoolTest, ThreadsShareAJob) {
  const PoolThreads set(4);
  std::atomic<int> arrived = 0;
  std::set<unsigned> numbers;
  std::mutex mutex;
  Vexa::WorkerPool::Shared().Run(4, [&](unsigned) {
    {
      const std::lock_guard lock(mutex);
      numbers.insert(Vexa::WorkerPool::ThreadNumber());
    }
    ++arrived;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (arrived < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  });
  EXPECT_GE(numbers.size(), 2u);
}

TEST(WorkerPoolTest, AJobInsideAJobRunsOnTheAskingThread) {
  const PoolThreads set(3);
  std::atomic<int> inner = 0, elsewhere = 0;
  Vexa::WorkerPool::Shared().Run(6, [&](unsigned) {
    const unsigned asking = Vexa::WorkerPool::ThreadNumber();
    Vexa::WorkerPool::Shared().Run(5, [&](unsigned) {
      ++inner;
      if (Vexa::WorkerPool::ThreadNumber() != asking) ++elsewhere;
    });
  });
  EXPECT_EQ(inner, 30);
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace

#include "model/worker_pool.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace Vexa {

namespace {

thread_local unsigned threadNumber = 0;

}  // namespace

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool;
  return pool;
}

WorkerPool::~WorkerPool() { StopAll(); }

unsigned WorkerPool::Processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
}

unsigned WorkerPool::Threads() const { return std::clamp(set_ ? set_ : Processors(), 1u, MaxThreads); }

void WorkerPool::SetThreads(unsigned count) {
  set_ = count;
  // Threads beyond the new count would only wait; they go.
  if (threads_.size() + 1 > Threads()) StopAll();
}

unsigned WorkerPool::ThreadNumber() { return threadNumber; }

std::recursive_mutex& WorkerPool::TakingTurns() {
  static std::recursive_mutex turns;
  return turns;
}

void WorkerPool::Run(unsigned parts, FunctionRef<void(unsigned part)> job) {
  Run(parts, job, [] {});
}

void WorkerPool::Run(unsigned parts, FunctionRef<void(unsigned part)> job, FunctionRef<void()> waiting) {
  const unsigned threads = std::min(Threads(), parts);
  if (threads <= 1 || busy_.exchange(true)) {
    for (unsigned part = 0; part < parts; ++part) job(part);
    return;
  }
  if (threads_.size() + 1 < threads) Start(threads);
  const unsigned helpers = std::min<unsigned>(static_cast<unsigned>(threads_.size()), threads - 1);
  {
    const std::lock_guard lock(mutex_);
    job_ = &job;
    parts_ = parts;
    next_.store(0, std::memory_order_relaxed);
    finished_.store(0, std::memory_order_relaxed);
    helpers_ = helpers;
    open_ = true;
    ++generation_;
  }
  start_.notify_all();
  TakeParts();
  {
    // The job ends with its parts: a pool thread the system has not run
    // yet finds it closed rather than being waited for.
    // waiting runs every few milliseconds: a pass to be given up learns
    // it there once the asking thread's own band is done.
    constexpr std::chrono::milliseconds kBetweenCalls(4);
    std::unique_lock lock(mutex_);
    while (!done_.wait_for(lock, kBetweenCalls, [this] { return finished_.load() == parts_; })) {
      lock.unlock();
      waiting();
      lock.lock();
    }
    open_ = false;
    done_.wait(lock, [this] { return inside_ == 0; });
    job_ = nullptr;
  }
  busy_.store(false);
}

void WorkerPool::TakeParts() {
  for (unsigned part = next_.fetch_add(1); part < parts_; part = next_.fetch_add(1)) {
    (*job_)(part);
    if (finished_.fetch_add(1) + 1 == parts_) {
      const std::lock_guard lock(mutex_);
      done_.notify_all();
    }
  }
}

void WorkerPool::Start(unsigned threads) {
  try {
    while (threads_.size() + 1 < threads) {
      const unsigned number = static_cast<unsigned>(threads_.size()) + 1;
      // The thread waits for the next job from here, however late it runs.
      threads_.emplace_back(&WorkerPool::Serve, this, number, generation_);
    }
  } catch (const std::system_error&) {
    // Fewer threads share the work.
  }
}

void WorkerPool::StopAll() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  const std::lock_guard lock(mutex_);
  stop_ = false;
}

void WorkerPool::Serve(unsigned number, uint64_t seen) {
  threadNumber = number;
  while (true) {
    {
      std::unique_lock lock(mutex_);
      start_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      // Threads beyond what this job asked for sit it out, and a job
      // already ended is not joined.
      if (!open_ || number > helpers_) continue;
      ++inside_;
    }
    TakeParts();
    {
      const std::lock_guard lock(mutex_);
      if (--inside_ == 0) done_.notify_all();
    }
  }
}

}  // namespace Vexa

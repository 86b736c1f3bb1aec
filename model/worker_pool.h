#pragma once
// The threads that share work which divides: a drawing pass split into
// bands of rows, the passes of an index build. One pool lives with the
// program; its threads start when work first asks for more than one and
// wait between jobs, so a paint per mouse move starts no thread.
//
// A job runs job(part) once for every part, the parts taken in turn by the
// asking thread and the pool's threads together, and returns when all are
// done. Only one job runs at a time: a job asked for while another runs
// (from inside one, as a pass within a pass, or from another thread) runs
// all its parts on the asking thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "model/function_ref.h"

namespace Vexa {

class WorkerPool {
 public:
  // At most this many threads share a job, the asking one included.
  static constexpr unsigned MaxThreads = 32;

  static WorkerPool& Shared();

  WorkerPool() = default;
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // How many threads share a job, the asking one included: as many as the
  // processors the process may run on (its affinity), unless set.
  unsigned Threads() const;
  // For tests and benchmarks, between jobs: count threads (1: the asking
  // thread alone); 0 goes back to the processors.
  void SetThreads(unsigned count);

  // job must not throw. While the asking thread waits for the others to
  // finish, it calls waiting now and then (a long paint lets the windows
  // repaint).
  void Run(unsigned parts, FunctionRef<void(unsigned part)> job);
  void Run(unsigned parts, FunctionRef<void(unsigned part)> job, FunctionRef<void()> waiting);

  // The number of the thread running this: 1 to MaxThreads - 1 for the
  // pool's threads, 0 for every other thread.
  static unsigned ThreadNumber();
  // The processors the process may run on.
  static unsigned Processors();

  // Whom work that changes what it shares waits for while it runs on
  // several threads at once: a member of a drawing pass's band that draws
  // itself through its own device context.
  static std::recursive_mutex& TakingTurns();

 private:
  void Serve(unsigned number, uint64_t seen);
  // Takes parts of the current job until none is left.
  void TakeParts();
  void Start(unsigned threads);
  void StopAll();

  unsigned set_ = 0;  // threads asked for; 0: the processors
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  uint64_t generation_ = 0;
  bool stop_ = false;
  std::atomic<bool> busy_ = false;  // a job runs
  // The job under way.
  const FunctionRef<void(unsigned)>* job_ = nullptr;
  unsigned parts_ = 0;
  std::atomic<unsigned> next_ = 0;
  std::atomic<unsigned> finished_ = 0;  // parts done
  unsigned helpers_ = 0;  // pool threads that may take parts of the job
  bool open_ = false;     // pool threads woken now may still join the job
  unsigned inside_ = 0;   // pool threads taking its parts
};

}  // namespace Vexa

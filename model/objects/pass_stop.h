#pragma once
// A picture shown only once it is whole, which newer input may make useless
// before then (a preview's step when the pointer has moved on), may be given
// up half drawn. While a PassStop lives on the program's thread, the drawing
// passes made meanwhile ask between their members whether to stop: that
// thread asks the question now and then, the pool's threads drawing the
// other bands read its answer, and once it is yes every band stops at its
// next member. A pass drawn while none lives (every paint, print, export and
// commit) never stops early.

#include <atomic>
#include <chrono>

#include "model/function_ref.h"

class PassStop {
 public:
  // question: asked on this thread only, at most every few milliseconds;
  // it must outlive the stop. One stop at a time.
  explicit PassStop(Vexa::FunctionRef<bool()> question);
  ~PassStop();
  PassStop(const PassStop&) = delete;
  PassStop& operator=(const PassStop&) = delete;

  // Whether the question said yes: what the passes drew is only part.
  bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }

  // For the passes, between members: whether to stop now.
  static bool Now();

 private:
  static constexpr std::chrono::milliseconds kBetweenQuestions{4};

  Vexa::FunctionRef<bool()> question_;
  std::chrono::steady_clock::time_point nextQuestion_;
  static inline thread_local PassStop* current_ = nullptr;  // of the thread that made it
  static inline std::atomic<bool> stopped_ = false;
};

#include "model/objects/pass_stop.h"

#include <cassert>

PassStop::PassStop(Vexa::FunctionRef<bool()> question) : question_(question) {
  assert(!current_);
  current_ = this;
  stopped_.store(false, std::memory_order_relaxed);
}

// The passes have ended: the pool's threads, which read the answer alone,
// start no pass before the next job hands them one.
PassStop::~PassStop() {
  current_ = nullptr;
  stopped_.store(false, std::memory_order_relaxed);
}

bool PassStop::Now() {
  PassStop* stop = current_;
  if (stop && !stopped_.load(std::memory_order_relaxed)) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= stop->nextQuestion_) {
      // Set first, so that nothing the question runs asks it again.
      stop->nextQuestion_ = now + kBetweenQuestions;
      if (stop->question_()) stopped_.store(true, std::memory_order_relaxed);
    }
  }
  return stopped_.load(std::memory_order_relaxed);
}

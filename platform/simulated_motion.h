#pragma once
// Pointer motion as a user makes it while the program works, for the
// benchmarks that drag a preview: the positions come at their own pace from
// another thread and wait in the toolkit's queue like input not yet read,
// and the pictures of the window that reach the screen are counted as they
// come.

#include <chrono>
#include <memory>

#include "platform/win/windef.h"

namespace platform::simulated {

// The pointer over one window. Made on the program's thread; Move() may be
// called on any thread while the window lives.
class QueuedPointer {
 public:
  explicit QueuedPointer(HWND hwnd);
  ~QueuedPointer();
  QueuedPointer(const QueuedPointer&) = delete;
  QueuedPointer& operator=(const QueuedPointer&) = delete;

  // False when the window has no toolkit window to move over.
  bool IsValid() const { return target_ != nullptr; }
  // The pointer moved to a client point of the window with these buttons
  // and keys held (MK_ flags).
  void Move(POINT point, UINT keys = 0) const;

 private:
  struct Target;
  std::unique_ptr<Target> target_;
};

// The pictures of a window's client area that the toolkit puts on the
// screen from now on, each one a new look of the window. Made and read on
// the program's thread.
class ShownPictures {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ShownPictures(HWND hwnd);
  ~ShownPictures();
  ShownPictures(const ShownPictures&) = delete;
  ShownPictures& operator=(const ShownPictures&) = delete;

  int Count() const { return count_; }
  // When the last one reached the screen; the making of this counter when
  // none has.
  Clock::time_point Last() const { return last_; }

 private:
  class Counter;
  std::unique_ptr<Counter> counter_;
  int count_ = 0;
  Clock::time_point last_ = Clock::now();
};

}  // namespace platform::simulated

#pragma once
// The dash pattern of a styled pen on paper. The screen draws a style's
// runs (pen_style.h) in pixels of about 96 per inch; a printer's pixels are
// several times finer, so its runs are made as long as the screen's, and a
// dashed line prints with the dashes the screen shows at the same size.
// As on the screen, steps are counted along a segment's major axis and the
// pattern runs on from one segment of a figure to the next.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/win/windef.h"

namespace platform::qt {

class PaperDashes {
 public:
  // The resolution the styles' runs are measured in.
  static constexpr int kScreenDpi = 96;

  // The style's runs for a device of dpi pixels per inch.
  PaperDashes(int style, int dpi);

  // A pen of the style draws it when the screen would draw it one pixel
  // wide at the same size: as on the screen, wider pens draw solid.
  static bool DrawsStyle(int penWidth, int dpi);

  bool IsSolid() const { return length_ == 0; }
  // Steps of the whole pattern.
  int Length() const { return length_; }

  // Calls on(from, to) for the parts of the segment that the pen draws,
  // from and to being fractions of the way along it. phase counts the steps
  // of the pattern used before the segment and is advanced by the
  // segment's steps.
  template <class On>
  void Walk(POINT from, POINT to, int64_t& phase, On on) const {
    const int64_t steps = std::max(std::llabs(int64_t{to.x} - from.x), std::llabs(int64_t{to.y} - from.y));
    if (steps == 0 || length_ == 0) return;
    int64_t at = phase % length_;
    int run = 0;
    while (at >= runs_[run]) at -= runs_[run++];
    for (int64_t step = 0; step < steps;) {
      const int64_t taken = std::min<int64_t>(runs_[run] - at, steps - step);
      if (run % 2 == 0) on(static_cast<double>(step) / steps, static_cast<double>(step + taken) / steps);
      step += taken;
      at = 0;
      run = (run + 1) % count_;
    }
    phase = (phase + steps) % length_;
  }

 private:
  std::array<int, 6> runs_{};
  int count_ = 0;
  int length_ = 0;
};

}  // namespace platform::qt

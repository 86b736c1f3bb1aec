#include "platform/qt/paper_dashes.h"

#include <cmath>

#include "platform/win/gdi/pen_style.h"

namespace platform::qt {

PaperDashes::PaperDashes(int style, int dpi) {
  const double scale = dpi > 0 ? static_cast<double>(dpi) / kScreenDpi : 1.0;
  for (const int run : gdi::DashRuns(style)) {
    runs_[count_] = std::max(1, static_cast<int>(std::lround(run * scale)));
    length_ += runs_[count_++];
  }
}

bool PaperDashes::DrawsStyle(int penWidth, int dpi) {
  // The screen's width of the pen, truncated as pens' widths are, is at
  // most one pixel.
  const int64_t resolution = dpi > 0 ? dpi : kScreenDpi;
  return int64_t{penWidth} * kScreenDpi < 2 * resolution;
}

}  // namespace platform::qt

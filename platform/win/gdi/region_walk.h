#pragma once
// Walks over a region's pixels: its runs row by row, and Contains for
// pixels asked one after another, as along a line.

#include <algorithm>
#include <cstdint>

#include "platform/win/gdi/region.h"

namespace gdi {

// Contains for points asked one after another along a line or a row: the
// band and span of the last answer are tried before any search, so that a
// walk from pixel to pixel costs no search per pixel.
class RegionCursor {
 public:
  explicit RegionCursor(const Region& region) : region_(region) {}
  bool Contains(int x, int y) {
    if (y < top_ || y >= bottom_) Seek(y);
    if (count_ == 0) return false;
    if (x >= spans_[span_].x0 && x < spans_[span_].x1) return true;
    return Find(x);
  }

 private:
  // Takes the band of row y, or the gap between bands that holds it.
  void Seek(int y);
  // Takes the span that holds x in the current band; false when none does.
  bool Find(int x);

  const Region& region_;
  size_t band_ = 0;
  int top_ = 0;
  int bottom_ = 0;  // rows [top_, bottom_) answer alike; none yet
  const Span* spans_ = nullptr;
  uint32_t count_ = 0;
  uint32_t span_ = 0;
};

// Calls fn(y, x0, x1) for each run of region, moved by (dx, dy), within
// bounds, row by row from the top.
template <class Fn>
void ForEachRun(const Region& region, int dx, int dy, const RECT& bounds, Fn fn) {
  for (const Region::Band& band : region.Bands()) {
    const int64_t top = std::max<int64_t>(int64_t{band.top} + dy, bounds.top);
    const int64_t bottom = std::min<int64_t>(int64_t{band.bottom} + dy, bounds.bottom);
    const Span* spans = region.SpansOf(band);
    for (int64_t y = top; y < bottom; ++y) {
      for (uint32_t i = 0; i < band.count; ++i) {
        const int64_t x0 = std::max<int64_t>(int64_t{spans[i].x0} + dx, bounds.left);
        const int64_t x1 = std::min<int64_t>(int64_t{spans[i].x1} + dx, bounds.right);
        if (x0 < x1) fn(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
      }
    }
  }
}

}  // namespace gdi

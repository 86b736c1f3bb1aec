#include "platform/win/gdi/region_walk.h"

namespace gdi {

void RegionCursor::Seek(int y) {
  const std::vector<Region::Band>& bands = region_.Bands();
  const size_t n = bands.size();
  auto holds = [&](size_t i) { return i < n && bands[i].top <= y && y < bands[i].bottom; };
  // A line moves a row at a time: the band it left or its neighbour.
  size_t at = n;
  if (holds(band_)) {
    at = band_;
  } else if (holds(band_ + 1)) {
    at = band_ + 1;
  } else if (band_ > 0 && holds(band_ - 1)) {
    at = band_ - 1;
  } else {
    at = static_cast<size_t>(std::upper_bound(bands.begin(), bands.end(), y,
                                              [](int v, const Region::Band& b) { return v < b.bottom; }) -
                             bands.begin());
  }
  if (at < n && bands[at].top <= y) {
    band_ = at;
    top_ = bands[at].top;
    bottom_ = bands[at].bottom;
    spans_ = region_.SpansOf(bands[at]);
    count_ = bands[at].count;
    span_ = 0;
    return;
  }
  // Between bands (at is the first band below y, or none).
  band_ = at == 0 ? 0 : at - 1;
  top_ = at == 0 ? INT32_MIN : bands[at - 1].bottom;
  bottom_ = at < n ? bands[at].top : INT32_MAX;
  count_ = 0;
}

bool RegionCursor::Find(int x) {
  const Span* end = spans_ + count_;
  const Span* it = std::upper_bound(spans_, end, x, [](int v, const Span& s) { return v < s.x1; });
  if (it == end || it->x0 > x) return false;
  span_ = static_cast<uint32_t>(it - spans_);
  return true;
}

}  // namespace gdi

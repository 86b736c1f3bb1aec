#pragma once
// The rows of pixels that a wide pen covers along one segment: the points
// closer to the segment than half the pen's width, so that ends and joints
// come out round. Shared by every raster that strokes with wide pens, so
// that they cover the same pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/win/windef.h"

namespace gdi {

// A wide pen's stroke of one segment: the points closer than radius to
// it, so ends and joints come out round.
struct Capsule {
  double ax, ay, bx, by, radius;

  // The open x interval of row sample yc inside the capsule; false if none.
  bool Row(double yc, double& lo, double& hi) const {
    bool any = false;
    auto take = [&](double l, double h) {
      if (!(l < h)) return;
      lo = any ? std::min(lo, l) : l;
      hi = any ? std::max(hi, h) : h;
      any = true;
    };
    for (auto [cx, cy] : {std::pair{ax, ay}, std::pair{bx, by}}) {
      const double d = yc - cy;
      const double w2 = radius * radius - d * d;
      if (w2 > 0) take(cx - std::sqrt(w2), cx + std::sqrt(w2));
    }
    const double dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
    if (length > 0) {
      const double ux = dx / length, uy = dy / length;
      // Along the segment: 0 <= (x-ax)*ux + (yc-ay)*uy <= length.
      // Across it:        |-(x-ax)*uy + (yc-ay)*ux| < radius.
      double l = -1e300, h = 1e300;
      auto within = [&](double coefficient, double constant, double min, double max) {
        // min < coefficient * (x - ax) + constant < max
        if (coefficient == 0) {
          if (!(constant > min && constant < max)) h = l = 0;
          return;
        }
        double p = (min - constant) / coefficient, q = (max - constant) / coefficient;
        if (p > q) std::swap(p, q);
        l = std::max(l, ax + p);
        h = std::min(h, ax + q);
      };
      within(ux, (yc - ay) * uy, 0, length);
      within(-uy, (yc - ay) * ux, -radius, radius);
      take(l, h);
    }
    return any;
  }
};

// Calls fn(y, x0, x1) for the run of pixels of each row of area that a wide
// pen's stroke from a to b covers. Even widths sample between pixel
// centres, so that a line covers exactly `width` rows or columns.
template <class Fn>
void ForEachWideRun(POINT a, POINT b, int width, const RECT& area, Fn fn) {
  const double offset = width % 2 == 0 ? 0.5 : 0.0;
  const Capsule capsule{double(a.x), double(a.y), double(b.x), double(b.y), width / 2.0};
  const int top = std::max<int64_t>(area.top, static_cast<int64_t>(std::floor(std::min(a.y, b.y) - width / 2.0 - 1)));
  const int bottom =
      std::min<int64_t>(area.bottom, static_cast<int64_t>(std::ceil(std::max(a.y, b.y) + width / 2.0 + 1)));
  for (int y = top; y < bottom; ++y) {
    double lo = 0, hi = 0;
    if (!capsule.Row(y + offset, lo, hi)) continue;
    // Pixels whose sample x + offset lies strictly inside (lo, hi).
    const double first = std::max<double>(std::floor(lo - offset) + 1, area.left);
    const double last = std::min<double>(std::ceil(hi - offset), area.right);
    if (first >= last) continue;
    fn(y, static_cast<int>(first), static_cast<int>(last));
  }
}

// The pixels a path of count points (one at least) may cover, with margin
// pixels about its points, cut to the 32-bit range.
inline RECT PathBox(const POINT* points, int count, int margin) {
  int64_t l = points[0].x, t = points[0].y, r = l, b = t;
  for (int i = 1; i < count; ++i) {
    l = std::min<int64_t>(l, points[i].x);
    r = std::max<int64_t>(r, points[i].x);
    t = std::min<int64_t>(t, points[i].y);
    b = std::max<int64_t>(b, points[i].y);
  }
  auto clamp = [](int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  return {clamp(l - margin), clamp(t - margin), clamp(r + margin + 1), clamp(b + margin + 1)};
}

}  // namespace gdi

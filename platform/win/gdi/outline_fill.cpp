/*
 * Turns closed outlines into pixel spans with the nonzero winding rule. AddContour and AddEdge
 * store each non-horizontal edge oriented top to bottom with its direction. Fill sorts the edges
 * by top, walks the asked rows keeping the edges crossing each row centre, sorts their crossings,
 * sums directions and emits spans where the sum is nonzero. Fill reorders edges_ and keeps
 * pointers into it, so no edge may be added while it runs.
 */
#include "platform/win/gdi/outline_fill.h"

#include <algorithm>
#include <cmath>

namespace gdi {

void OutlineFiller::AddEdge(double x0, double y0, double x1, double y1) {
  // Horizontal edges cross no row centre, and non-finite coordinates would spoil the slope, so
  // both are dropped.
  if (y0 == y1 || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  const bool down = y0 < y1;
  Edge e;
  e.yTop = down ? y0 : y1;
  e.yBottom = down ? y1 : y0;
  e.xAtTop = down ? x0 : x1;
  e.slope = (x1 - x0) / (y1 - y0);
  e.direction = down ? 1 : -1;
  edges_.push_back(e);
}

void OutlineFiller::AddContour(const double* xy, int count) {
  for (int i = 0; i < count; ++i) {
    // The last point joins back to the first; a single point gives a horizontal edge, which is
    // dropped, and a count of zero adds nothing.
    const int j = (i + 1) % count;
    AddEdge(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
  }
}

void OutlineFiller::Fill(int rowFirst, int rowLast, int xMin, int xMax, std::vector<PixelSpan>& out) {
  if (edges_.empty() || rowFirst >= rowLast || xMin >= xMax) return;
  std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });
  double minY = edges_.front().yTop, maxY = minY;
  for (const Edge& e : edges_) maxY = std::max(maxY, e.yBottom);
  // Rows whose centre y + 0.5 may lie inside.
  const int first = static_cast<int>(std::clamp<double>(std::floor(minY - 0.5), rowFirst, rowLast));
  const int last = static_cast<int>(std::clamp<double>(std::ceil(maxY + 0.5), rowFirst, rowLast));
  active_.clear();
  size_t next = 0;
  for (int y = first; y < last; ++y) {
    const double yc = y + 0.5;
    while (next < edges_.size() && edges_[next].yTop <= yc) active_.push_back(&edges_[next++]);
    std::erase_if(active_, [yc](const Edge* e) { return e->yBottom <= yc; });
    if (active_.empty()) {
      // Every edge has entered and none is left active, so no lower row can be inside.
      if (next == edges_.size()) break;
      continue;
    }
    crossings_.clear();
    for (const Edge* e : active_) crossings_.push_back({e->xAtTop + (yc - e->yTop) * e->slope, e->direction});
    std::sort(crossings_.begin(), crossings_.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    const size_t rowStart = out.size();
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings_.size(); ++i) {
      winding += crossings_[i].direction;
      // The winding after crossing i holds up to crossing i+1.
      if (winding == 0) continue;
      // Pixels whose centre x + 0.5 lies in [xa, xb).
      const double lo = std::max<double>(std::ceil(crossings_[i].x - 0.5), xMin);
      const double hi = std::min<double>(std::ceil(crossings_[i + 1].x - 0.5), xMax);
      if (hi <= lo) continue;
      const int x0 = static_cast<int>(lo), x1 = static_cast<int>(hi);
      // Crossings are sorted, so a span that touches or overlaps the row's previous one only
      // widens it.
      if (out.size() > rowStart && out.back().x1 >= x0) {
        out.back().x1 = std::max(out.back().x1, x1);
      } else {
        out.push_back({y, x0, x1});
      }
    }
  }
}

}  // namespace gdi

#pragma once
// Scan conversion of polygons with an active edge list: sorted once, then
// linear in the rows and the edges crossing each row.

#include <algorithm>
#include <cmath>

namespace gdi {

namespace scan_detail {

struct Edge {
  double yTop = 0;     // smaller y
  double yBottom = 0;  // larger y
  double xAtTop = 0;
  double slope = 0;    // dx/dy
  int direction = 0;   // +1 downwards, -1 upwards
};

struct Crossing {
  double x = 0;
  int direction = 0;
};

}  // namespace scan_detail

template <class Emit>
void ScanPolygon(const POINT* points, int count, FillMode mode, int rowFirst, int rowLast, Emit emit) {
  using scan_detail::Crossing;
  using scan_detail::Edge;
  if (count < 3 || rowFirst >= rowLast) return;
  // Kept from polygon to polygon on each thread: a pass fills many small
  // ones. emit never scans another polygon.
  struct Scratch {
    std::vector<Edge> edges;
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::vector<Span> spans;
  };
  thread_local Scratch scratch;
  std::vector<Edge>& edges = scratch.edges;
  edges.clear();
  double minY = points[0].y, maxY = points[0].y;
  for (int i = 0; i < count; ++i) {
    const POINT& a = points[i];
    const POINT& b = points[(i + 1) % count];
    minY = std::min<double>(minY, a.y);
    maxY = std::max<double>(maxY, a.y);
    if (a.y == b.y) continue;
    Edge e;
    const bool down = a.y < b.y;
    const POINT& t = down ? a : b;
    const POINT& u = down ? b : a;
    e.yTop = t.y;
    e.yBottom = u.y;
    e.xAtTop = t.x;
    e.slope = (static_cast<double>(u.x) - t.x) / (static_cast<double>(u.y) - t.y);
    e.direction = down ? 1 : -1;
    edges.push_back(e);
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });

  const int first = std::max(rowFirst, static_cast<int>(std::floor(minY - 0.5)));
  const int last = std::min(rowLast, static_cast<int>(std::ceil(maxY + 0.5)));
  std::vector<const Edge*>& active = scratch.active;
  std::vector<Crossing>& crossings = scratch.crossings;
  std::vector<Span>& spans = scratch.spans;
  active.clear();
  size_t next = 0;
  for (int y = first; y < last; ++y) {
    const double yc = y + 0.5;
    while (next < edges.size() && edges[next].yTop <= yc) active.push_back(&edges[next++]);
    std::erase_if(active, [yc](const Edge* e) { return e->yBottom <= yc; });
    if (active.empty()) {
      if (next == edges.size()) break;
      continue;
    }
    crossings.clear();
    for (const Edge* e : active) crossings.push_back({e->xAtTop + (yc - e->yTop) * e->slope, e->direction});
    // Most rows cross two or four edges. Crossings at one x may come in
    // either order: each span between them is empty and the winding past
    // them the same.
    if (crossings.size() <= 8) {
      for (size_t i = 1; i < crossings.size(); ++i) {
        const Crossing c = crossings[i];
        size_t j = i;
        for (; j > 0 && c.x < crossings[j - 1].x; --j) crossings[j] = crossings[j - 1];
        crossings[j] = c;
      }
    } else {
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    }
    spans.clear();
    // A pixel is inside when its centre x + 0.5 lies in [xa, xb).
    auto add = [&spans](double xa, double xb) {
      const double lo = std::ceil(xa - 0.5), hi = std::ceil(xb - 0.5);
      if (hi <= lo) return;
      const int x0 = static_cast<int>(std::clamp(lo, -2147483647.0, 2147483647.0));
      const int x1 = static_cast<int>(std::clamp(hi, -2147483647.0, 2147483647.0));
      if (!spans.empty() && spans.back().x1 >= x0) {
        spans.back().x1 = std::max(spans.back().x1, x1);
      } else {
        spans.push_back({x0, x1});
      }
    };
    if (mode == FillMode::Alternate) {
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) add(crossings[i].x, crossings[i + 1].x);
    } else {
      int winding = 0;
      for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].direction;
        if (winding != 0) add(crossings[i].x, crossings[i + 1].x);
      }
    }
    if (!spans.empty()) emit(y, spans);
  }
}

}  // namespace gdi

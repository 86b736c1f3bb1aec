#include "platform/win/gdi/ellipse_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gdi {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Ellipse {
  explicit Ellipse(const RECT& box)
      : cx((box.left + box.right - 1) / 2.0),
        cy((box.top + box.bottom - 1) / 2.0),
        a((box.right - box.left - 1) / 2.0),
        b((box.bottom - box.top - 1) / 2.0) {}
  bool IsEmpty() const { return a < 0 || b < 0; }
  // Segments of a whole turn: about two pixels each, a multiple of four so
  // the quadrants match.
  int Segments() const {
    const double n = std::ceil(kTwoPi * std::max(a, b) / 2);
    return (std::clamp(static_cast<int>(std::min(n, 1e6)), 8, 16384) + 3) / 4 * 4;
  }
  POINT At(double angle) const {
    auto round = [](double v) { return static_cast<LONG>(std::clamp(std::floor(v + 0.5), -2147483648.0, 2147483647.0)); };
    return {round(cx + a * std::cos(angle)), round(cy - b * std::sin(angle))};
  }
  // The parametric angle of the radial through p (y grows downwards).
  double AngleOf(POINT p) const {
    return std::atan2(-(p.y - cy) / std::max(b, 0.5), (p.x - cx) / std::max(a, 0.5));
  }
  double cx, cy, a, b;
};

void Append(std::vector<POINT>& path, POINT p) {
  if (path.empty() || path.back().x != p.x || path.back().y != p.y) path.push_back(p);
}

}  // namespace

std::vector<POINT> EllipsePath(const RECT& box) {
  const Ellipse e(box);
  std::vector<POINT> path;
  if (e.IsEmpty()) return path;
  const int n = e.Segments();
  for (int i = 0; i < n; ++i) Append(path, e.At(kTwoPi * i / n));
  while (path.size() > 1 && path.back().x == path.front().x && path.back().y == path.front().y) path.pop_back();
  return path;
}

std::vector<POINT> ArcPath(const RECT& box, POINT start, POINT end) {
  const Ellipse e(box);
  std::vector<POINT> path;
  if (e.IsEmpty()) return path;
  const double from = e.AngleOf(start);
  double sweep = e.AngleOf(end) - from;
  if (sweep < 1e-9) sweep += kTwoPi;  // equal radials: the whole turn
  const int n = std::max(1, static_cast<int>(std::ceil(e.Segments() * sweep / kTwoPi)));
  for (int i = 0; i <= n; ++i) Append(path, e.At(from + sweep * i / n));
  return path;
}

}  // namespace gdi

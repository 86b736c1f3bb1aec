#include "platform/win/gdi/ellipse_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/win/gdi/line_tracer.h"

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
  // The pixel nearest to the point at this angle, halves rounded towards the
  // centre, so that mirror images round alike.
  POINT At(double angle) const {
    auto round = [](double centre, double offset) {
      const double v = offset >= 0 ? std::ceil(centre + offset - 0.5) : std::floor(centre + offset + 0.5);
      return static_cast<LONG>(std::clamp(v, -2147483648.0, 2147483647.0));
    };
    return {round(cx, a * std::cos(angle)), round(cy, -b * std::sin(angle))};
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

void EllipsePath(const RECT& box, std::vector<POINT>& path) {
  path.clear();
  const Ellipse e(box);
  if (e.IsEmpty()) return;
  const int n = e.Segments();
  for (int i = 0; i < n; ++i) Append(path, e.At(kTwoPi * i / n));
  while (path.size() > 1 && path.back().x == path.front().x && path.back().y == path.front().y) path.pop_back();
}

void ArcPath(const RECT& box, POINT start, POINT end, std::vector<POINT>& path) {
  path.clear();
  const Ellipse e(box);
  if (e.IsEmpty()) return;
  const double from = e.AngleOf(start);
  double sweep = e.AngleOf(end) - from;
  if (sweep < 1e-9) sweep += kTwoPi;  // equal radials: the whole turn
  const int n = std::max(1, static_cast<int>(std::ceil(e.Segments() * sweep / kTwoPi)));
  for (int i = 0; i <= n; ++i) Append(path, e.At(from + sweep * i / n));
}

void EllipsePixels(const RECT& box, std::vector<POINT>& pixels) {
  pixels.clear();
  const Ellipse e(box);
  if (e.IsEmpty() || std::max(e.a, e.b) > kMaxListedRadius) return;
  // The first quadrant, east to north, both ends included, goes first; the
  // other three are its mirror images about the centre, x' = 2cx - x and
  // y' = 2cy - y, appended after it.
  const int n = e.Segments() / 4;
  const RECT everywhere{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  POINT from = e.At(0);
  for (int i = 1; i <= n; ++i) {
    const POINT to = e.At(std::numbers::pi / 2 * i / n);
    TraceLine(from, to, everywhere, [&](int x, int y, int64_t) { Append(pixels, {x, y}); });
    from = to;
  }
  Append(pixels, from);
  const size_t quadrant = pixels.size();
  pixels.reserve(4 * quadrant);
  const LONG mirrorX = box.left + box.right - 1, mirrorY = box.top + box.bottom - 1;
  for (size_t i = quadrant; i-- > 0;) Append(pixels, {mirrorX - pixels[i].x, pixels[i].y});
  for (size_t i = 0; i < quadrant; ++i) Append(pixels, {mirrorX - pixels[i].x, mirrorY - pixels[i].y});
  for (size_t i = quadrant; i-- > 0;) Append(pixels, {pixels[i].x, mirrorY - pixels[i].y});
  while (pixels.size() > 1 && pixels.back().x == pixels.front().x && pixels.back().y == pixels.front().y) {
    pixels.pop_back();
  }
}

void ArcPixels(const RECT& box, POINT start, POINT end, std::vector<POINT>& arc, std::vector<POINT>& outline) {
  arc.clear();
  EllipsePixels(box, outline);
  if (outline.empty()) return;
  const Ellipse e(box);
  const double from = e.AngleOf(start);
  double sweep = e.AngleOf(end) - from;
  if (sweep < 1e-9) sweep += kTwoPi;  // equal radials: the whole turn
  // How far round from the start radial each pixel lies.
  auto along = [&](const POINT& p) {
    double turn = std::fmod(e.AngleOf(p) - from, kTwoPi);
    if (turn < 0) turn += kTwoPi;
    return turn > kTwoPi - 1e-9 ? 0.0 : turn;  // on the start radial itself
  };
  // The outline runs counter-clockwise from the east point, so the pixel
  // nearest after the start radial is where the angle wraps.
  size_t first = 0;
  for (size_t i = 1; i < outline.size(); ++i) {
    if (along(outline[i]) < along(outline[first])) first = i;
  }
  for (size_t k = 0; k < outline.size(); ++k) {
    const POINT& p = outline[(first + k) % outline.size()];
    if (along(p) >= sweep) break;
    arc.push_back(p);
  }
}

}  // namespace gdi

/*
 * Geometry helpers for glyphs in font units: bounds, appending shifted strokes, converting Hershey
 * glyphs, moving or scaling a glyph under a new code, and drawing circles. Extreme backs the four
 * bound methods, and Moved builds on Add. FromHershey, Moved and Scaled all leave advance at 0.
 */
#include "font_units.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <numbers>

namespace strokefonts {

namespace {

// The smallest (Less) or largest (Greater) coordinate over all points.
template <class Order>
int Extreme(const std::vector<Stroke>& strokes, int FontPoint::*coordinate, int start, Order order) {
  // The start value is returned unchanged when there are no points.
  int result = start;
  for (const Stroke& stroke : strokes)
    for (const FontPoint& p : stroke)
      if (order(p.*coordinate, result)) result = p.*coordinate;
  return result;
}

}  // namespace

// An empty glyph reports INT_MAX as its minimum and INT_MIN as its maximum, so its minimum lies
// above its maximum.
int FontGlyph::MinX() const { return Extreme(strokes, &FontPoint::x, INT_MAX, std::less<int>()); }
int FontGlyph::MaxX() const { return Extreme(strokes, &FontPoint::x, INT_MIN, std::greater<int>()); }
int FontGlyph::MinY() const { return Extreme(strokes, &FontPoint::y, INT_MAX, std::less<int>()); }
int FontGlyph::MaxY() const { return Extreme(strokes, &FontPoint::y, INT_MIN, std::greater<int>()); }

void FontGlyph::Add(const std::vector<Stroke>& more, int dx, int dy) {
  // Each stroke is taken by copy, so shifting it leaves the caller's strokes untouched.
  for (Stroke stroke : more) {
    for (FontPoint& p : stroke) {
      p.x += dx;
      p.y += dy;
    }
    strokes.push_back(std::move(stroke));
  }
}

FontGlyph FromHershey(const HersheyGlyph& glyph, int code) {
  FontGlyph result;
  result.code = code;
  for (const auto& stroke : glyph.strokes) {
    Stroke converted;
    // x is measured from the left bearing, and y is flipped about the Hershey baseline 9. So y=9
    // gives 50, y=-12 gives 50+21·150/21=200, y=16 gives 0, and x−left=7 gives 50.
    for (const HersheyPoint& p : stroke)
      converted.push_back({static_cast<int>(std::lround((p.x - glyph.left) * kScale)),
                           static_cast<int>(std::lround(kBaseline + (9 - p.y) * kScale))});
    result.strokes.push_back(std::move(converted));
  }
  return result;
}

FontGlyph Moved(const FontGlyph& glyph, int code, int dx, int dy) {
  FontGlyph result{code, {}};
  result.Add(glyph.strokes, dx, dy);
  return result;
}

FontGlyph Scaled(const FontGlyph& glyph, int code, double factor, int dx, int dy) {
  FontGlyph result{code, glyph.strokes};
  for (Stroke& stroke : result.strokes) {
    for (FontPoint& p : stroke) {
      p.x = static_cast<int>(std::lround(p.x * factor)) + dx;
      // y is scaled about the baseline rather than about 0: with factor 0.5, y=200 becomes
      // 50+75=125 before dy.
      p.y = kBaseline + static_cast<int>(std::lround((p.y - kBaseline) * factor)) + dy;
    }
  }
  return result;
}

Stroke CircleStroke(double cx, double cy, double r, int segments) {
  Stroke circle;
  // Makes segments+1 points. The modulo sets the last angle back to 0, so the last point repeats
  // the first exactly and the stroke closes.
  for (int i = 0; i <= segments; ++i) {
    const double a = 2 * std::numbers::pi * (i % segments) / segments;
    circle.push_back({static_cast<int>(std::lround(cx + r * std::cos(a))),
                      static_cast<int>(std::lround(cy + r * std::sin(a)))});
  }
  return circle;
}

}  // namespace strokefonts

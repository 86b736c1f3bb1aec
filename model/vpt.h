#pragma once
// A point (or vector) of the drawing in drawing units (millimetres); y grows
// upwards.

#include <cmath>

class VPt {
 public:
  double x = 0.0;
  double y = 0.0;

  constexpr VPt() = default;
  constexpr VPt(double px, double py) : x(px), y(py) {}

  constexpr VPt operator+(const VPt& o) const { return {x + o.x, y + o.y}; }
  constexpr VPt operator-(const VPt& o) const { return {x - o.x, y - o.y}; }
  constexpr VPt& operator+=(const VPt& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr VPt& operator-=(const VPt& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr VPt operator/(double d) const { return {x / d, y / d}; }

  // Exact comparison, no tolerance.
  constexpr bool operator==(const VPt& o) const { return x == o.x && y == o.y; }

  double Distance(const VPt& o) const { return std::hypot(x - o.x, y - o.y); }
};

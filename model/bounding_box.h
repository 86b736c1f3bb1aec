#pragma once
// An axis-parallel box of the drawing, given by its minimum and maximum
// corners.

#include <algorithm>

#include "model/vpt.h"

class BoundingBox {
 public:
  VPt min;
  VPt max;

  constexpr BoundingBox() = default;
  constexpr BoundingBox(const VPt& minCorner, const VPt& maxCorner) : min(minCorner), max(maxCorner) {}

  // Union in place, coordinate by coordinate.
  BoundingBox& operator|=(const BoundingBox& o) {
    min = VPt(std::min(min.x, o.min.x), std::min(min.y, o.min.y));
    max = VPt(std::max(max.x, o.max.x), std::max(max.y, o.max.y));
    return *this;
  }

  // Borders included.
  constexpr bool Contains(const VPt& p) const {
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
  }
  // Whether the two boxes share a point, borders included.
  constexpr bool Meets(const BoundingBox& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

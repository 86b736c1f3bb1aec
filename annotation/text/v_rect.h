#pragma once
// A rectangle of two corners in drawing units, used by text measuring and
// the SVG export. One that is to collect points starts inverted, so that the
// first point makes it a rectangle of that point.

#include <algorithm>

#include "model/vpt.h"

namespace vexaCAD {

class VRect {
 public:
  VPt origin{999999, 999999};        // the minimum corner
  VPt topRight{-999999, -999999};  // the maximum corner

  VPt Size() const { return topRight - origin; }
  void SetSize(const VPt& size) { topRight = origin + size; }
  VPt Origin() const { return origin; }
  void SetOrigin(const VPt& corner) { origin = corner; }
  VPt TopRight() const { return topRight; }
  void SetTopRight(const VPt& corner) { topRight = corner; }
};

}  // namespace vexaCAD

// Lowers the origin and raises the top right so that the rectangle holds p.
inline void ExtendBounds(const VPt& p, vexaCAD::VRect* rect) {
  rect->origin = VPt(std::min(rect->origin.x, p.x), std::min(rect->origin.y, p.y));
  rect->topRight = VPt(std::max(rect->topRight.x, p.x), std::max(rect->topRight.y, p.y));
}

#pragma once
// The side of a point against a straight line (method 1116 of lines).

#include "model/catalog/side_query.h"
#include "model/objects/d_line.h"

// +1 left of T1->T2, -1 right, 0 on the line; false, with side untouched,
// when the line has no side (zero length).
inline bool SideOfLine(DLine& line, const VPt& point, int* side) {
  VPt p = point;
  SideQuery query(&p, nullptr, side);
  return line.PointSide(&query) == 1;
}

// The foot of the point on the line's carrier.
inline VPt FootOnLine(DLine& line, const VPt& point) {
  VPt foot = point;
  line.PerpendicularProjection(&foot);
  return foot;
}

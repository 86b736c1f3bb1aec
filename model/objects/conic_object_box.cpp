#include "model/objects/conic_object_box.h"

#include <cmath>

#include "model/conic/conic_arc_measure.h"
#include "model/virt_coord_system.h"

BoundingBox ConicObjectBox(const VirtCoordSystem& cs, const VirtCoordSystem& local, const Angle& start,
                           const Angle& end, char cutOut, double lineWidth) {
  BoundingBox box;
  ConicArcBoundingRect(cs, &box, &local, start, end, lineWidth);
  if (cutOut & (kCutOutStartLine | kCutOutEndLine)) {
    const VPt centre = cs.Transform(local.offset);
    const VPt half(lineWidth * 0.5, lineWidth * 0.5);
    box |= BoundingBox(centre - half, centre + half);
  }
  return box;
}

bool ConicMayLieWithin(const VirtCoordSystem& cs, const VPt& centre, double reach, double lineWidth, const VPt& point,
                       double radius) {
  const double scale = std::fmax(std::fabs(cs.scaleX), std::fabs(cs.scaleY));
  // Far when the point lies beyond the disc that holds the curve, its line
  // width and the radius; squared, without a root per object.
  const double bound = std::fabs(reach) * scale + std::fabs(lineWidth) * 0.5 + radius;
  const VPt c = cs.Transform(centre);
  const double dx = point.x - c.x, dy = point.y - c.y;
  if (std::fabs(dx) >= bound || std::fabs(dy) >= bound) return false;
  return !(dx * dx + dy * dy >= bound * bound);  // non-numbers are near
}

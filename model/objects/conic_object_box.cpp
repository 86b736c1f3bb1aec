#include "model/objects/conic_object_box.h"

#include <cmath>

#include "model/conic/conic_arc_measure.h"
#include "model/view/draw_env.h"
#include "model/view/line_pen.h"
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

namespace {

// The radius of the disc around the mapped centre that holds the curve and
// its line width.
double DiscRadius(const VirtCoordSystem& cs, double reach, double lineWidth) {
  const double scale = std::fmax(std::fabs(cs.scaleX), std::fabs(cs.scaleY));
  return std::fabs(reach) * scale + std::fabs(lineWidth) * 0.5;
}

}  // namespace

ObjectReach ConicReach(const VirtCoordSystem& cs, const VPt& centre, double reach, double lineWidth) {
  const double disc = DiscRadius(cs, reach, lineWidth);
  const VPt c = cs.Transform(centre);
  // The pen's width keeps its size under any system.
  return ObjectReach::Of(BoundingBox(VPt(c.x - disc, c.y - disc), VPt(c.x + disc, c.y + disc)), 1.0,
                         std::fabs(lineWidth) * 0.5);
}

PixelInk ConicInkBelowAPixel(const DrawEnv& env, const VPt& centre, double a, double b, double lineWidth) {
  const double reach = std::fmax(std::fabs(a), std::fabs(b));
  PixelInk ink{BelowAPixel::Unknown, ConicReach(*env.coordSystem, centre, reach, lineWidth).box};
  // A conic without size, or placed where no number is, draws nothing.
  if (!(std::fabs(a) >= 1e-6 && std::fabs(b) >= 1e-6) || !std::isfinite(reach) || !std::isfinite(centre.x) ||
      !std::isfinite(centre.y)) {
    ink.show = BelowAPixel::Nothing;
  } else if (LinePen::DeviceWidth(env, lineWidth) <= 1) {
    ink.show = BelowAPixel::Maybe;
  }
  return ink;
}

bool ConicMayLieWithin(const VirtCoordSystem& cs, const VPt& centre, double reach, double lineWidth, const VPt& point,
                       double radius) {
  // Far when the point lies beyond the disc that holds the curve, its line
  // width and the radius; squared, without a root per object.
  const double bound = DiscRadius(cs, reach, lineWidth) + radius;
  const VPt c = cs.Transform(centre);
  const double dx = point.x - c.x, dy = point.y - c.y;
  if (std::fabs(dx) >= bound || std::fabs(dy) >= bound) return false;
  return !(dx * dx + dy * dy >= bound * bound);  // non-numbers are near
}

#include "model/point_transforms.h"

#include <bit>
#include <cstdint>

namespace {

// The sine and cosine of the angle last turned by: a command turns every
// point of many objects by one angle, and the same bits give the same
// values.
struct Turn {
  uint64_t radians = 0;
  double s = 0.0;
  double c = 1.0;
};

}  // namespace

void RotateAbout(VPt& point, const VPt& centre, const Angle& angle) {
  thread_local Turn last;
  const uint64_t radians = std::bit_cast<uint64_t>(angle.Radians());
  if (radians != last.radians) last = {radians, angle.Sin(), angle.Cos()};
  const VPt d = point - centre;
  const double c = last.c;
  const double s = last.s;
  point = VPt(centre.x + c * d.x - s * d.y, centre.y + s * d.x + c * d.y);
}

void PerpendicularFoot(VPt& point, const VPt& a, const VPt& b) {
  const VPt v = b - a;
  const VPt d = point - a;
  if (v.y * d.x == d.y * v.x) return;
  const double t = (v.x * d.x + v.y * d.y) / (v.x * v.x + v.y * v.y);
  point = VPt(a.x + t * v.x, a.y + t * v.y);
}

void MirrorAbout(VPt& point, const VPt& a, const VPt& b) {
  VPt foot = point;
  PerpendicularFoot(foot, a, b);
  if (foot == point) return;
  point = (foot + foot) - point;
}

void ScaleAbout(VPt& point, const VPt& centre, double sx, double sy) {
  point = VPt(centre.x + (point.x - centre.x) * sx, centre.y + (point.y - centre.y) * sy);
}

VPt& PolarPoint(VPt& out, const VPt& point, double length, const Angle& angle) {
  out = VPt(point.x + length * angle.Cos(), point.y + length * angle.Sin());
  return out;
}

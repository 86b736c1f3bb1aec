#include "model/point_transforms.h"

void RotateAbout(VPt& point, const VPt& centre, const Angle& angle) {
  const VPt d = point - centre;
  const double c = angle.Cos();
  const double s = angle.Sin();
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

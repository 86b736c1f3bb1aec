/*
 * Stores the sine and cosine of the outer and inner rotations beside the angles, so transforms do
 * no trigonometry per point. InverseTransform removes the offset, the outer rotation and the
 * scales in that order, then the inner rotation, and adds the origin. SetLinear splits a 2x2
 * matrix into these rotations and scales.
 */
#include "model/virt_coord_system.h"

#include <cmath>

void VirtCoordSystem::SetRotation(const Angle& rotation) {
  rotation_ = rotation;
  sin_ = rotation.Sin();
  cos_ = rotation.Cos();
}

void VirtCoordSystem::SetInnerRotation(const Angle& rotation) {
  inner_ = true;
  innerRotation_ = rotation;
  innerSin_ = rotation.Sin();
  innerCos_ = rotation.Cos();
}

void VirtCoordSystem::ClearInnerRotation() {
  inner_ = false;
  innerRotation_ = Angle();
  innerSin_ = 0.0;
  innerCos_ = 1.0;
}

VPt VirtCoordSystem::InverseTransform(const VPt& p) const {
  const double u = p.x - offset.x;
  const double v = p.y - offset.y;
  const double a = u * cos_ + v * sin_;
  const double b = -u * sin_ + v * cos_;
  double x = a / scaleX, y = b / scaleY;
  if (inner_) {
    const double turned = x * innerCos_ + y * innerSin_;
    y = -x * innerSin_ + y * innerCos_;
    x = turned;
  }
  return VPt(x + origin.x, y + origin.y);
}

VirtCoordSystem VirtCoordSystem::WithoutInnerRotation(const VPt& centre, Angle* conicRotation) const {
  VirtCoordSystem plain = *this;
  if (!inner_) return plain;
  // centre - origin turned by the inner rotation is where the new origin
  // must lie from the centre.
  const double dx = centre.x - origin.x, dy = centre.y - origin.y;
  // With origin (0,0), centre (10,0) and a quarter turn (cos 0, sin 1): dx = 10, dy = 0, and the
  // new origin is (10 - 0, 0 - 10) = (10, -10).
  plain.origin = VPt(centre.x - (dx * innerCos_ - dy * innerSin_), centre.y - (dx * innerSin_ + dy * innerCos_));
  plain.ClearInnerRotation();
  *conicRotation += innerRotation_;
  return plain;
}

void VirtCoordSystem::SetLinear(double xx, double xy, double yx, double yy) {
  // The matrix is R(rotation) diag(scaleX, scaleY) R(inner): its symmetric
  // and antisymmetric halves give the sum and the difference of the turns.
  const double e = (xx + yy) / 2, f = (xx - yy) / 2, g = (yx + xy) / 2, h = (yx - xy) / 2;
  // For the identity matrix e = 1 and f = g = h = 0, so q = 1 and r = 0: both scales become 1 and
  // both turns 0.
  const double q = std::hypot(e, h), r = std::hypot(f, g);
  const double difference = std::atan2(g, f), sum = std::atan2(h, e);
  scaleX = q + r;
  scaleY = q - r;
  SetRotation(Angle((sum + difference) / 2, false));
  SetInnerRotation(Angle((sum - difference) / 2, false));
}

// Only the rotations add and the scales multiply; offset, origin and inner rotation are not taken
// from a or b.
VirtCoordSystem VirtCoordSystem::Compose(const VirtCoordSystem& a, const VirtCoordSystem& b) {
  VirtCoordSystem c;
  c.SetRotation(a.rotation_ + b.rotation_);
  c.scaleX = a.scaleX * b.scaleX;
  c.scaleY = a.scaleY * b.scaleY;
  return c;
}

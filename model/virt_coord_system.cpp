#include "model/virt_coord_system.h"

void VirtCoordSystem::SetRotation(const Angle& rotation) {
  rotation_ = rotation;
  sin_ = rotation.Sin();
  cos_ = rotation.Cos();
}

VPt VirtCoordSystem::InverseTransform(const VPt& p) const {
  const double u = p.x - offset.x;
  const double v = p.y - offset.y;
  const double a = u * cos_ + v * sin_;
  const double b = -u * sin_ + v * cos_;
  return VPt(a / scaleX + origin.x, b / scaleY + origin.y);
}

VirtCoordSystem VirtCoordSystem::Compose(const VirtCoordSystem& a, const VirtCoordSystem& b) {
  VirtCoordSystem c;
  c.SetRotation(a.rotation_ + b.rotation_);
  c.scaleX = a.scaleX * b.scaleX;
  c.scaleY = a.scaleY * b.scaleY;
  return c;
}

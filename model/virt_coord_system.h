#pragma once
// Maps drawing coordinates into a target system (a window, a printer, a
// placed block): shift the origin away, scale, turn, then add the offset.
// The sine and cosine of the rotation are cached, so mapping many points
// costs no trigonometric call per point.

#include "model/angle.h"
#include "model/vpt.h"

class VirtCoordSystem {
 public:
  VPt origin;           // the source point that lands on the offset
  VPt offset;           // in target units
  double scaleX = 1.0;  // target units per drawing unit
  double scaleY = 1.0;

  VirtCoordSystem() = default;

  // Every change of the rotation goes through here to keep the cache.
  void SetRotation(const Angle& rotation);
  const Angle& Rotation() const { return rotation_; }
  double Sin() const { return sin_; }
  double Cos() const { return cos_; }

  // Inline: the searches per mouse move map every object of a drawing.
  VPt Transform(const VPt& p) const {
    const double a = (p.x - origin.x) * scaleX;
    const double b = (p.y - origin.y) * scaleY;
    return VPt(a * cos_ - b * sin_ + offset.x, a * sin_ + b * cos_ + offset.y);
  }
  // The exact inverse of Transform.
  VPt InverseTransform(const VPt& p) const;

  // Rotations added and scales multiplied; origin and offset are (0, 0).
  static VirtCoordSystem Compose(const VirtCoordSystem& a, const VirtCoordSystem& b);

 private:
  Angle rotation_;
  double sin_ = 0.0;
  double cos_ = 1.0;
};

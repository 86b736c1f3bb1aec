#pragma once
// Maps drawing coordinates into a target system (a window, a printer, a
// placed block): shift the origin away, scale, turn, then add the offset.
// The sine and cosine of the rotation are cached, so mapping many points
// costs no trigonometric call per point.
//
// A symbol placed inside an unevenly scaled one is sheared, which a turn
// and two factors cannot hold. Such a system also turns the point by an
// inner rotation before the factors: every linear map is a turn, two
// factors and a turn. Only compositions that need it carry one, so every
// other system maps exactly as it would without it.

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

  // The turn before the factors; the system has one only after a
  // SetInnerRotation, which ClearInnerRotation undoes.
  void SetInnerRotation(const Angle& rotation);
  void ClearInnerRotation();
  bool HasInnerRotation() const { return inner_; }
  const Angle& InnerRotation() const { return innerRotation_; }
  double InnerSin() const { return innerSin_; }
  double InnerCos() const { return innerCos_; }

  // Inline: the searches per mouse move map every object of a drawing.
  VPt Transform(const VPt& p) const { return MapVector(p - origin) + offset; }
  // The exact inverse of Transform.
  VPt InverseTransform(const VPt& p) const;

  // A vector (a difference of two points) as Transform maps differences.
  VPt MapVector(const VPt& v) const {
    double x = v.x, y = v.y;
    if (inner_) {
      const double turned = x * innerCos_ - y * innerSin_;
      y = x * innerSin_ + y * innerCos_;
      x = turned;
    }
    const double a = x * scaleX;
    const double b = y * scaleY;
    return VPt(a * cos_ - b * sin_, a * sin_ + b * cos_);
  }

  // The same map with its inner rotation moved into an object drawn
  // through it: for a conic placed at centre and turned by conicRotation
  // (in source coordinates), the system returned maps the conic turned by
  // the inner rotation more, kept at its centre, onto the same points.
  VirtCoordSystem WithoutInnerRotation(const VPt& centre, Angle* conicRotation) const;

  // The turn, factors and inner rotation of the linear map whose matrix
  // has the rows (xx, xy) and (yx, yy): its image of (1, 0) is (xx, yx).
  // A map that mirrors gets a negative scaleY.
  void SetLinear(double xx, double xy, double yx, double yy);

  // Rotations added and scales multiplied; origin and offset are (0, 0).
  static VirtCoordSystem Compose(const VirtCoordSystem& a, const VirtCoordSystem& b);

 private:
  Angle rotation_;
  double sin_ = 0.0;
  double cos_ = 1.0;
  bool inner_ = false;
  Angle innerRotation_;
  double innerSin_ = 0.0;
  double innerCos_ = 1.0;
};

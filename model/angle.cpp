#include "model/angle.h"

Angle& Angle::Normalize() {
  double d = degrees_;
  if (!std::isfinite(d)) return *this;
  // The same result as adding or subtracting 360 until the angle lies in
  // [0, 360]: every step but the last one that crosses 0 is exact, and fmod
  // is exact, so only that last addition rounds, in both forms.
  if (d < 0.0) {
    d = std::fmod(d, 360.0);
    d = d < 0.0 ? d + 360.0 : 0.0;
  } else if (d > 360.0) {
    d = std::fmod(d, 360.0);
    if (d == 0.0) d = 360.0;
  }
  SetDegrees(d);
  return *this;
}

bool Angle::IsBetween(Angle start, Angle end) const {
  start.Normalize();
  if (start.degrees_ == 360.0) start.SetDegrees(0.0);
  end.Normalize();
  if (start < end) return start <= *this && *this <= end;
  if (start > end) return *this >= start || *this <= end;
  return false;
}

Angle Angle::OfVector(const VPt& v) {
  if (v.x == 0.0 && v.y == 0.0) return Angle();
  double r = std::atan2(v.y, v.x);
  if (r < 0.0) r += 2.0 * std::numbers::pi;
  return Angle(r, false);
}

#include "model/conic/parametric_angle.h"

#include <cmath>

namespace {

// The quadrant limits as the comparisons have always used them.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kTwoPi = 2.0 * kPi;

}  // namespace

double ParametricAngle(Angle polar, double a, double b) {
  double theta = polar.Radians();
  // atan only sees the half-turn; the quadrant tests below assume a
  // non-negative angle, so a clockwise angle is handled as its mirror image.
  if (theta < 0.0) return -ParametricAngle(-polar, a, b);
  double offset = 0.0;
  if (theta > kTwoPi) {
    theta -= kTwoPi;
    offset = kTwoPi;
  }
  if (a == 0.0 || b == 0.0) return theta;
  const double r = std::atan(std::tan(theta) * a / b) + offset;
  if (theta <= kHalfPi) return r;
  if (theta <= kThreeHalfPi) return r + kPi;
  return r + kTwoPi;
}

double NormalizedRadians(double radians) { return Angle(radians, false).Normalize().Radians(); }

double NormalizedParametricAngle(const Angle& polar, double a, double b) {
  return NormalizedRadians(ParametricAngle(polar, a, b));
}

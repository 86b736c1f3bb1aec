/*
 * Tests ParametricAngle, which turns a polar angle into the parameter t of the point (a cos t, b
 * sin t) on an ellipse with semi-axes a and b, keeping the turn and the sense of the angle. A
 * table covers each quadrant, whole turns, a second turn, a circle, a tall ellipse, zero axes and
 * clockwise angles. A sweep checks the point's polar angle directly, and a last test checks the
 * forms normalised into one turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/conic/parametric_angle.h"

namespace {

// For a = 2 and b = 1 at 45 degrees, tan t = (a / b) tan 45° = 2, so t = atan 2; the tall ellipse
// with a = 1 and b = 2 gives atan 0.5 the same way.
const double kAtan2 = std::atan(2.0);

}  // namespace

TEST(ParametricAngle, QuadrantsTurnsAndFlatEllipses) {
  const struct {
    const char* id;
    double degrees, a, b, expected, tolerance;
  } cases[] = {
      {"zero", 0, 2, 1, 0.0, 0},
      {"first quadrant", 45, 2, 1, kAtan2, 1e-15},
      {"quarter", 90, 2, 1, std::numbers::pi / 2, 1e-15},
      {"second quadrant", 135, 2, 1, std::numbers::pi - kAtan2, 1e-15},
      {"half", 180, 2, 1, std::numbers::pi, 1e-15},
      {"third quadrant", 225, 2, 1, std::numbers::pi + kAtan2, 1e-15},
      {"three quarters", 270, 2, 1, 1.5 * std::numbers::pi, 1e-15},
      {"fourth quadrant", 315, 2, 1, 2 * std::numbers::pi - kAtan2, 1e-15},
      {"full turn", 360, 2, 1, 2 * std::numbers::pi, 1e-15},
      {"second turn", 405, 2, 1, 2 * std::numbers::pi + kAtan2, 1e-14},
      {"second turn quarter", 450, 2, 1, 2.5 * std::numbers::pi, 1e-14},
      {"second turn third quadrant", 585, 2, 1, 3 * std::numbers::pi + kAtan2, 1e-14},
      {"circle", 123, 3, 3, 123 * std::numbers::pi / 180, 1e-15},
      {"tall ellipse", 45, 1, 2, std::atan(0.5), 1e-15},
      {"a zero", 30, 0, 1, std::numbers::pi / 6, 0},
      {"b zero", 200, 1, 0, 200 * std::numbers::pi / 180, 0},
      {"clockwise first quadrant", -45, 2, 1, -kAtan2, 1e-15},
      {"clockwise third quadrant", -135, 2, 1, -(std::numbers::pi - kAtan2), 1e-15},
  };
  // A tolerance of 0 demands an exact result; with a zero axis the expected value is the polar
  // angle itself in radians.
  for (const auto& c : cases)
    EXPECT_NEAR(ParametricAngle(Angle(c.degrees, true), c.a, c.b), c.expected, c.tolerance) << c.id;
}

// The parametric angle places the point on the ray of the polar angle, in
// every quadrant and on both turns.
TEST(ParametricAngle, PointLiesOnThePolarRay) {
  // Steps of 7.5 degrees from -357 to 720 cover clockwise angles, the first turn and the second.
  const double a = 3, b = 0.5;
  for (double degrees = -357; degrees <= 720; degrees += 7.5) {
    const double t = ParametricAngle(Angle(degrees, true), a, b);
    // The polar angle of the point that t gives, in (-π, π].
    const double polar = std::atan2(b * std::sin(t), a * std::cos(t));
    // Whole turns between the requested angle and the point's polar angle; any integer passes
    // here, and the next check pins the turn.
    const double turns = (degrees * std::numbers::pi / 180 - polar) / (2 * std::numbers::pi);
    EXPECT_NEAR(turns, std::round(turns), 1e-12) << degrees;
    // And on the same turn: the parametric angle stays within a quarter.
    EXPECT_LT(std::fabs(t - degrees * std::numbers::pi / 180), std::numbers::pi / 2) << degrees;
  }
}

TEST(ParametricAngle, NormalizedFormLiesInOneTurn) {
  // -45 degrees folds to 2π - atan 2 and 405 degrees to atan 2, both in [0, 2π).
  EXPECT_NEAR(NormalizedParametricAngle(Angle(-45, true), 2, 1), 2 * std::numbers::pi - kAtan2, 1e-13);
  EXPECT_NEAR(NormalizedParametricAngle(Angle(405, true), 2, 1), kAtan2, 1e-13);
  EXPECT_NEAR(NormalizedRadians(-std::numbers::pi / 2), 1.5 * std::numbers::pi, 1e-15);
}

/*
 * Tests the plane geometry types: VPt arithmetic and distance, BoundingBox union and containment,
 * DistanceToSegment, and VirtCoordSystem. VirtCoordSystem maps a point by subtracting origin,
 * scaling by scaleX and scaleY, turning, and adding offset. VPt comparisons are exact, so any
 * result that passes through sines and cosines is checked with ExpectNear, with tolerances widened
 * for large values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "model/bounding_box.h"
#include "model/distance_to_segment.h"
#include "model/virt_coord_system.h"

namespace {

// Absolute tolerance per component; callers with large coordinates pass a wider one.
void ExpectNear(const VPt& actual, const VPt& expected, double tolerance = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(VPt, MemberWiseArithmeticAndDistance) {
  VPt p(1, 2);
  p += VPt(3, 4);
  EXPECT_EQ(p, VPt(4, 6));
  p -= VPt(1, 1);
  EXPECT_EQ(p, VPt(3, 5));
  EXPECT_EQ(p + VPt(1, 1), VPt(4, 6));
  EXPECT_EQ(p - VPt(3, 5), VPt());
  EXPECT_EQ(VPt(3, 5) / 2, VPt(1.5, 2.5));
  EXPECT_EQ(VPt(0, 0).Distance(VPt(3, -4)), 5.0);
  // Equality has no tolerance: a difference of 1e-15 already makes the points unequal.
  EXPECT_FALSE(VPt(1, 1) == VPt(1, 1 + 1e-15));
}

TEST(BoundingBox, UnionAndContainment) {
  BoundingBox box(VPt(0, 0), VPt(1, 1));
  // |= keeps the smaller minimum and the larger maximum on each axis: x from -1 to 1, y from 0 to
  // 3.
  box |= BoundingBox(VPt(-1, 2), VPt(0.5, 3));
  EXPECT_EQ(box.min, VPt(-1, 0));
  EXPECT_EQ(box.max, VPt(1, 3));

  EXPECT_TRUE(box.Contains(VPt(-1, 3)));  // borders count
  EXPECT_TRUE(box.Contains(VPt(0, 1.5)));
  EXPECT_FALSE(box.Contains(VPt(1.0000001, 1)));
  EXPECT_FALSE(box.Contains(VPt(0, -0.0001)));

  // A default box has both corners at the origin.
  const BoundingBox empty;
  EXPECT_EQ(empty.min, VPt());
  EXPECT_EQ(empty.max, VPt());
}

// When the perpendicular foot falls outside the segment, the distance is to the nearer end, e.g.
// (13, 4) against end (10, 0) is a 3-4-5 triangle, so 5.
TEST(DistanceToSegment, FootOnSegmentOrNearerEnd) {
  const struct {
    const char* id;
    VPt a, b, p;
    double distance;
  } cases[] = {
      {"beyond end b", {0, 0}, {10, 0}, {13, 4}, 5.0},
      {"beyond end a", {0, 0}, {10, 0}, {-3, -4}, 5.0},
      {"above horizontal", {0, 0}, {10, 0}, {4, 2}, 2.0},
      {"beside vertical", {2, 0}, {2, 10}, {5, 7}, 3.0},
      {"beside almost vertical", {2, 0}, {2 + 1e-7, 10}, {-1, 4}, 3.0},
      {"beyond vertical", {2, 0}, {2, 10}, {2, 13}, 3.0},
      {"on diagonal", {0, 0}, {4, 4}, {2, 2}, 0.0},
      {"beside diagonal", {0, 0}, {4, 4}, {0, 2}, std::numbers::sqrt2},
      {"beyond diagonal", {0, 0}, {4, 4}, {7, 8}, 5.0},
      {"reversed ends", {4, 4}, {0, 0}, {4, 2}, std::numbers::sqrt2},
      {"point on end", {1, 1}, {3, 5}, {3, 5}, 0.0},
  };
  // A tolerance of 1e-9 covers the rounding in square roots such as sqrt2 in the diagonal cases.
  for (const auto& c : cases) EXPECT_NEAR(DistanceToSegment(c.a, c.b, c.p), c.distance, 1e-9) << c.id;
}

// Default: no shift, unit scales and zero rotation, so points map to themselves both ways.
TEST(VirtCoordSystem, DefaultIsIdentity) {
  const VirtCoordSystem cs;
  EXPECT_EQ(cs.Transform(VPt(3.5, -2)), VPt(3.5, -2));
  EXPECT_EQ(cs.InverseTransform(VPt(3.5, -2)), VPt(3.5, -2));
  EXPECT_EQ(cs.Sin(), 0.0);
  EXPECT_EQ(cs.Cos(), 1.0);
}

TEST(VirtCoordSystem, QuarterTurnMapsXAxisOntoYAxis) {
  VirtCoordSystem cs;
  // A quarter turn is counter-clockwise: (1, 0) goes to (0, 1).
  cs.SetRotation(Angle(90.0, true));
  ExpectNear(cs.Transform(VPt(1, 0)), VPt(0, 1));
  ExpectNear(cs.InverseTransform(VPt(0, 1)), VPt(1, 0));
}

TEST(VirtCoordSystem, ShiftScaleTurnAndBack) {
  VirtCoordSystem cs;
  cs.origin = VPt(10, 20);
  cs.offset = VPt(100, 200);
  cs.scaleX = 2.0;
  cs.scaleY = -3.0;
  cs.SetRotation(Angle(90.0, true));
  // (11, 21) - origin = (1, 1) -> scaled (2, -3) -> turned (3, 2) -> + offset.
  ExpectNear(cs.Transform(VPt(11, 21)), VPt(103, 202));

  // Round trip at an irregular angle with a negative scaleY; the 1e-9 absolute tolerance must hold
  // even at coordinates of 1e5.
  cs.SetRotation(Angle(33.0, true));
  const VPt points[] = {{0, 0}, {11, 21}, {-1234.5, 987.25}, {1e5, -1e5}};
  for (const VPt& p : points) ExpectNear(cs.InverseTransform(cs.Transform(p)), p, 1e-9);
}

// Any linear map, sheared, mirrored or flat, is a turn, two factors and an
// inner turn: the system set from a matrix maps as the matrix does, there
// and back, and without its inner turn it draws a conic turned by it.
TEST(VirtCoordSystem, AnyLinearMapIsATurnTwoFactorsAndAnInnerTurn) {
  struct Matrix {
    double xx, xy, yx, yy;
  };
  // Covers a pure scale, scaled turns, negative determinants (mirrors), a shear, an axis swap with
  // factors and a singular matrix.
  const Matrix matrices[] = {
      {2, 0, 0, 1},  {1.7320508, -0.5, 0.5, 0.8660254}, {2 * 0.8660254, -2 * 0.5, -0.5, -0.8660254},
      {1, 3, 0, 1},  {0, -2, 3, 0},                        {-1, 0.2, 0.7, 4},
      {1, 2, 2, 4},  // flat: both rows alike
  };
  const VPt points[] = {{0, 0}, {1, 0}, {0, 1}, {-3.5, 2.25}, {1e4, -2e3}};
  for (const Matrix& m : matrices) {
    SCOPED_TRACE(std::to_string(m.xx) + " " + std::to_string(m.xy) + " " + std::to_string(m.yx) + " " +
                 std::to_string(m.yy));
    VirtCoordSystem cs;
    cs.origin = VPt(5, -1);
    cs.offset = VPt(100, 50);
    // SetLinear splits the matrix into its parts; the checks then require scaleX >= |scaleY| and a
    // true inner turn for every matrix.
    cs.SetLinear(m.xx, m.xy, m.yx, m.yy);
    EXPECT_TRUE(cs.HasInnerRotation());
    EXPECT_GE(cs.scaleX, std::fabs(cs.scaleY));
    EXPECT_EQ(cs.scaleY < 0, m.xx * m.yy - m.xy * m.yx < 0);  // a mirror keeps its sign in scaleY
    for (const VPt& p : points) {
      const VPt d = p - cs.origin;
      const VPt expected(m.xx * d.x + m.xy * d.y + 100, m.yx * d.x + m.yy * d.y + 50);
      // The tolerance grows with the size of the expected point, since test points reach 1e4.
      ExpectNear(cs.Transform(p), expected, 1e-9 * (1 + std::fabs(expected.x) + std::fabs(expected.y)));
      ExpectNear(cs.MapVector(d), expected - cs.offset, 1e-9 * (1 + std::fabs(expected.x) + std::fabs(expected.y)));
      // A zero determinant has no inverse, so the flat matrix skips the round trip.
      if (m.xx * m.yy != m.xy * m.yx) ExpectNear(cs.InverseTransform(cs.Transform(p)), p, 1e-9 * (1 + std::fabs(p.x)));
    }
    // A conic of rotation 20 at (2, 3): its points land alike when the
    // inner turn is moved into it.
    Angle rotation(20, true);
    // Removes the inner turn and adds it to the conic's rotation passed by pointer, as the next
    // check confirms.
    const VirtCoordSystem plain = cs.WithoutInnerRotation(VPt(2, 3), &rotation);
    EXPECT_FALSE(plain.HasInnerRotation());
    EXPECT_NEAR(rotation.Degrees(), 20 + cs.InnerRotation().Degrees(), 1e-12);
    for (const double t : {0.0, 1.0, 2.5, 4.0}) {
      // A point of an ellipse with semi-axes 3 and 1 in its own frame, turned once by the old
      // rotation and once by the new one.
      const VPt local(3 * std::cos(t), std::sin(t));
      const Angle before(20, true);
      const VPt onConic = VPt(2, 3) + VPt(local.x * before.Cos() - local.y * before.Sin(),
                                          local.x * before.Sin() + local.y * before.Cos());
      const VPt onTurned = VPt(2, 3) + VPt(local.x * rotation.Cos() - local.y * rotation.Sin(),
                                           local.x * rotation.Sin() + local.y * rotation.Cos());
      ExpectNear(plain.Transform(onTurned), cs.Transform(onConic), 1e-9);
    }
  }
}

TEST(VirtCoordSystem, ComposeAddsRotationsAndMultipliesScales) {
  VirtCoordSystem a;
  a.SetRotation(Angle(30.0, true));
  a.scaleX = 2.0;
  a.scaleY = 3.0;
  a.origin = VPt(1, 1);
  a.offset = VPt(5, 5);
  VirtCoordSystem b;
  b.SetRotation(Angle(60.0, true));
  b.scaleX = 0.5;
  b.scaleY = 4.0;

  // Rotations add (30 + 60 = 90) and scales multiply per axis (2 × 0.5 = 1, 3 × 4 = 12); the
  // result has origin and offset at zero even though a sets both.
  const VirtCoordSystem c = VirtCoordSystem::Compose(a, b);
  EXPECT_EQ(c.Rotation().Degrees(), 90.0);
  EXPECT_NEAR(c.Sin(), 1.0, 1e-15);
  EXPECT_NEAR(c.Cos(), 0.0, 1e-15);
  EXPECT_EQ(c.scaleX, 1.0);
  EXPECT_EQ(c.scaleY, 12.0);
  EXPECT_EQ(c.origin, VPt());
  EXPECT_EQ(c.offset, VPt());
}

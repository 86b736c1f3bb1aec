// The geometry of the figure, circle and ellipse commands, without a window.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "commands/construction_geometry.h"

namespace {

using namespace construction;

void ExpectNear(VPt got, VPt want, double tolerance = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

TEST(FigureGeometry, RectanglesBothWaysTakeNegativeSizesAsTheyAre) {
  std::vector<VPt> v;
  RectangleThrough(VPt(1, 2), VPt(-3, 5), v);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[1], VPt(-3, 2));
  EXPECT_EQ(v[3], VPt(1, 5));
  RectangleFrom(VPt(10, 10), -4, -2, v);  // left of and below the corner
  EXPECT_EQ(v[0], VPt(10, 10));
  EXPECT_EQ(v[1], VPt(6, 10));
  EXPECT_EQ(v[2], VPt(6, 8));
  EXPECT_EQ(v[3], VPt(10, 8));
  // One zero size: a flat figure is still drawable; all corners in one
  // point are not, nor a corner at infinity.
  RectangleFrom(VPt(0, 0), 5, 0, v);
  EXPECT_TRUE(IsDrawableFigure(v));
  RectangleThrough(VPt(3, 3), VPt(3, 3), v);
  EXPECT_FALSE(IsDrawableFigure(v));
  RectangleFrom(VPt(0, 0), 1e308, 1e308, v);
  v[2].x *= 10;
  EXPECT_FALSE(IsDrawableFigure(v));
}

TEST(FigureGeometry, RegularPolygonsRunCounterClockwise) {
  std::vector<VPt> v;
  PolygonOnSide(VPt(0, 0), VPt(1, 0), 3, v);
  ASSERT_EQ(v.size(), 3u);
  ExpectNear(v[2], VPt(0.5, std::sqrt(3.0) / 2));  // left of the base
  PolygonOnSide(VPt(0, 0), VPt(0, -2), 4, v);      // a base downwards: to its left is +x
  ExpectNear(v[2], VPt(2, -2));
  ExpectNear(v[3], VPt(2, 0));

  PolygonAboutCentre(VPt(1, 1), VPt(3, 1), 6, v);
  ASSERT_EQ(v.size(), 6u);
  ExpectNear(v[1], VPt(1 + 1, 1 + std::sqrt(3.0)));
  ExpectNear(v[3], VPt(-1, 1));
  // The signed area is positive: counter-clockwise; every side equal.
  double area = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const VPt& p = v[i];
    const VPt& q = v[(i + 1) % v.size()];
    area += p.x * q.y - q.x * p.y;
    EXPECT_NEAR(p.Distance(q), 2, 1e-9);
  }
  EXPECT_GT(area, 0);

  PolygonOnSide(VPt(0, 0), VPt(1, 0), 1000, v);  // the largest count closes
  EXPECT_NEAR(v.back().Distance(v.front()), 1, 1e-9);
}

TEST(CircleGeometry, ThroughThreePoints) {
  struct Case {
    VPt p1, p2, p3;
    VPt centre;
    double radius;
  };
  const Case cases[] = {
      {VPt(1, 0), VPt(0, 1), VPt(-1, 0), VPt(0, 0), 1},
      {VPt(0, 0), VPt(4, 0), VPt(0, 2), VPt(2, 1), std::sqrt(5.0)},
      {VPt(0, 0), VPt(1, 1), VPt(2, 2), VPt(0, 0), 0},  // on one line
      {VPt(5, 5), VPt(5, 5), VPt(7, 1), VPt(5, 5), 0},  // two equal
  };
  for (const Case& c : cases) {
    const Circle got = CircleThrough(c.p1, c.p2, c.p3);
    ExpectNear(got.centre, c.centre);
    EXPECT_NEAR(got.radius, c.radius, 1e-12);
  }
}

// Far from the origin, nearly level: P2 one step of the double above
// P1's height, as computed crossings give. The circle passes its points.
TEST(CircleGeometry, NearlyLevelPointsFarFromTheOriginKeepTheirDigits) {
  const VPt p1(20000, 20000);
  const VPt p2(20100, std::nextafter(20000.0, 1e9));
  const VPt p3(20050, 20050);
  const Circle got = CircleThrough(p1, p2, p3);
  for (const VPt& p : {p1, p2, p3}) EXPECT_NEAR(got.centre.Distance(p), got.radius, 1e-9 * got.radius);
  ExpectNear(got.centre, VPt(20050, 20000), 1e-6);
  EXPECT_NEAR(got.radius, 50, 1e-9);
}

TEST(CircleGeometry, RadiusAndTwoPoints) {
  Circle c;
  ASSERT_TRUE(CircleOfRadiusThrough(VPt(-1, 0), VPt(1, 0), 1, c));
  ExpectNear(c.centre, VPt(0, 0));
  ASSERT_TRUE(CircleOfRadiusThrough(VPt(-0.6, 0), VPt(0.6, 0), 1, c));
  ExpectNear(c.centre, VPt(0, 0.8));  // left of the direction p1 -> p2
  ASSERT_TRUE(CircleOfRadiusThrough(VPt(0.6, 0), VPt(-0.6, 0), 1, c));
  ExpectNear(c.centre, VPt(0, -0.8));
  // No such circle: points 3 apart, equal points, a radius that is not a
  // positive finite number.
  EXPECT_FALSE(CircleOfRadiusThrough(VPt(0, 0), VPt(3, 0), 1, c));
  EXPECT_FALSE(CircleOfRadiusThrough(VPt(2, 2), VPt(2, 2), 1, c));
  EXPECT_FALSE(CircleOfRadiusThrough(VPt(0, 0), VPt(1, 0), -1, c));
  EXPECT_FALSE(CircleOfRadiusThrough(VPt(0, 0), VPt(1, 0), 0, c));
  EXPECT_FALSE(CircleOfRadiusThrough(VPt(0, 0), VPt(1, 0), std::numeric_limits<double>::infinity(), c));
  // A huge radius: its square overflows, the centre must not.
  ASSERT_TRUE(CircleOfRadiusThrough(VPt(0, 0), VPt(2, 0), 1e200, c));
  EXPECT_TRUE(IsFinite(c.centre));
  EXPECT_NEAR(c.centre.x, 1, 1e-9);
  EXPECT_NEAR(c.centre.y, 1e200, 1e186);
}

TEST(CircleGeometry, ArcAngles) {
  Angle start, end;
  // Through three points: from (0,1) counter-clockwise through (-1,0) to (1,0).
  ArcThrough(VPt(0, 0), VPt(1, 0), VPt(0, 1), VPt(-1, 0), start, end);
  EXPECT_DOUBLE_EQ(start.Degrees(), 90);
  EXPECT_DOUBLE_EQ(end.Degrees(), 0);
  ArcThrough(VPt(0, 0), VPt(1, 0), VPt(0, 1), VPt(0.6, 0.8), start, end);
  EXPECT_DOUBLE_EQ(start.Degrees(), 0);
  EXPECT_DOUBLE_EQ(end.Degrees(), 90);
  // Between two points, reversed exchanges the ends; equal directions
  // give the whole circle whatever reversed says.
  for (bool reversed : {false, true}) {
    ArcBetween(VPt(0, 0), VPt(0, 2), VPt(-3, 0), reversed, start, end);
    EXPECT_DOUBLE_EQ(start.Degrees(), reversed ? 180 : 90);
    EXPECT_DOUBLE_EQ(end.Degrees(), reversed ? 90 : 180);
    ArcBetween(VPt(0, 0), VPt(1, 1), VPt(2, 2), reversed, start, end);
    EXPECT_EQ(start.Degrees(), 0);
    EXPECT_EQ(end.Degrees(), 360);
  }
}

TEST(EllipseGeometry, AxesFromThreePoints) {
  struct Case {
    VPt axis, second;
    double inclination, a, b;
  };
  const Case cases[] = {
      {VPt(-4, 0), VPt(1, 2), 180, 4, 2},  // only directions above 180 are reduced
      {VPt(0, -3), VPt(5, 1), 90, 3, 5},
      {VPt(3, 3), VPt(0, 2), 45, 3 * std::sqrt(2.0), std::sqrt(2.0)},
      {VPt(4, 0), VPt(9, 0), 0, 4, 0},  // a second point on the axis
  };
  for (const Case& c : cases) {
    const EllipseAxes got = EllipseFromPoints(VPt(0, 0), c.axis, c.second);
    EXPECT_NEAR(got.inclination.Degrees(), c.inclination, 1e-9);
    EXPECT_NEAR(got.a, c.a, 1e-9);
    EXPECT_NEAR(got.b, c.b, 1e-9);
  }
  const EllipseAxes moved = EllipseFromPoints(VPt(10, 20), VPt(13, 23), VPt(10, 22));
  EXPECT_NEAR(moved.b, std::sqrt(2.0), 1e-9);
}

TEST(EllipseGeometry, ArcAnglesAreMeasuredFromTheMajorAxis) {
  Angle start, end;
  EllipseArcBetween(VPt(1, 1), Angle(45, true), VPt(1, 3), VPt(-1, 1), false, start, end);
  EXPECT_NEAR(start.Degrees(), 45, 1e-9);
  EXPECT_NEAR(end.Degrees(), 135, 1e-9);
  EllipseArcBetween(VPt(1, 1), Angle(90, true), VPt(3, 1), VPt(1, 3), true, start, end);
  EXPECT_NEAR(start.Degrees(), 0, 1e-9);  // reversed: from 90 to 270
  EXPECT_NEAR(end.Degrees(), 270, 1e-9);
  EllipseArcBetween(VPt(0, 0), Angle(30, true), VPt(1, 1), VPt(3, 3), true, start, end);
  EXPECT_EQ(start.Degrees(), 0);
  EXPECT_EQ(end.Degrees(), 360);
}

}  // namespace

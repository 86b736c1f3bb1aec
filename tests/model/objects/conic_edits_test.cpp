/*
 * Tests the arc edits that circles and ellipses share: dragging an arc end from a pick toward a
 * target direction, and building concentric or similar copies at a distance or through a point.
 * One case table drives both classes. The ellipse's directions are shifted by its 40-degree
 * rotation, so they fall at the same angles in its own frame. Each case compares the return code
 * and the resulting end angles, radius or semi-axes. Some refused calls are also checked to leave
 * the shape or target as it was.
 */
#include <gtest/gtest.h>

#include "model/catalog/parallel_params.h"
#include "model/pairs/edit_params.h"
#include "model/objects/circle_edits.h"
#include "model/objects/d_line.h"
#include "model/objects/ellipse_edits.h"
#include "tests/model/objects/conic_shapes.h"

namespace {

// Returns an offset of the given length in the direction given in degrees, built from the angle's
// cosine and sine; callers add it to a centre.
VPt Direction(double degrees, double length) {
  const Angle a(degrees, true);
  return VPt(length * a.Cos(), length * a.Sin());
}

}  // namespace

// Whichever end lies nearer the pick moves to the target's direction. On 0..90, a pick at 80 takes
// the end to 135, and a pick at 10 takes the start back to 315. A whole circle opens at the pick
// and runs to the target. A move that changes nothing, or that would close the arc onto its other
// end, returns 0 and keeps both ends.
TEST(ConicDynamicExtension, MovesTheEndNearerThePick) {
  const struct {
    const char* id;
    double start, end;
    double pick, target;  // directions from the centre
    int result;
    double newStart, newEnd;
  } cases[] = {
      {"the end moves on", 0, 90, 80, 135, 1, 0, 135},
      {"the start moves back", 0, 90, 10, 315, 1, 315, 90},
      {"a whole circle opens at the pick", 0, 360, 30, 100, 1, 30, 100},
      {"the end is already there", 0, 90, 80, 90, 0, 0, 90},
      {"the end onto the start: an empty arc", 0, 90, 80, 0, 0, 0, 90},
      {"the start onto the end", 0, 90, 10, 90, 0, 0, 90},
      {"a whole circle to the pick itself", 0, 360, 30, 30, 0, 0, 360},
  };
  for (const auto& c : cases) {
    DCircle circle = MakeCircle(VPt(1, 2), 10, c.start, c.end);
    // The pick lies 9 from the centre, inside the radius of 10, and the target lies 30 out, so
    // only their directions can decide the result.
    VPt pick = circle.centre + Direction(c.pick, 9), target = circle.centre + Direction(c.target, 30);
    ExtendParam param{&pick, &target};
    EXPECT_EQ(circle_ops::DynamicExtend(&circle, &param), c.result) << c.id;
    EXPECT_NEAR(circle.start.Degrees(), c.newStart, 1e-9) << c.id;
    EXPECT_NEAR(circle.end.Degrees(), c.newEnd, 1e-9) << c.id;

    // The ellipse measures the directions in its own turned frame.
    DEllipse ellipse = MakeEllipse(VPt(1, 2), 6, 3, 40, c.start, c.end);
    // param holds pointers to pick and target, so reassigning them here feeds the ellipse call
    // without building a new record.
    pick = ellipse.centre + Direction(c.pick + 40, 4);
    target = ellipse.centre + Direction(c.target + 40, 20);
    EXPECT_EQ(ellipse_ops::DynamicExtend(&ellipse, &param), c.result) << "ellipse: " << c.id;
    EXPECT_NEAR(ellipse.start.Degrees(), c.newStart, 1e-9) << "ellipse: " << c.id;
    EXPECT_NEAR(ellipse.end.Degrees(), c.newEnd, 1e-9) << "ellipse: " << c.id;
  }

  DCircle circle = MakeCircle(VPt(1, 2), 10, 0, 90);
  DEllipse ellipse = MakeEllipse(VPt(1, 2), 6, 3, 40, 0, 90);
  // A target at the centre has no direction. Both classes refuse it and keep their end at 90.
  VPt pick(1, 11), atCentre(1, 2);
  ExtendParam toCentre{&pick, &atCentre};
  EXPECT_EQ(circle_ops::DynamicExtend(&circle, &toCentre), 0);
  EXPECT_EQ(ellipse_ops::DynamicExtend(&ellipse, &toCentre), 0);
  EXPECT_EQ(circle.end.Degrees(), 90);
  EXPECT_EQ(ellipse.end.Degrees(), 90);
}

// The circle copy keeps the centre and the arc ends. Its radius grows when the side point is
// outside or on the circle, and shrinks when it is inside. A copy shrinking to zero or below is
// refused.
TEST(ConicParallels, ConcentricAndSimilar) {
  DCircle circle = MakeCircle(VPt(1, 1), 5, 10, 100);
  const struct {
    const char* id;
    double distance;
    VPt side;
    int result;
    double radius;
  } atDistance[] = {
      {"outside: larger", 1, VPt(11, 1), 1, 6},
      {"on the circle: larger", 1, VPt(6, 1), 1, 6},
      {"inside: smaller", 2, VPt(2, 1), 1, 3},
      {"inside by the radius", 5, VPt(2, 1), 0, 0},
      {"inside by more than the radius", 6, VPt(2, 1), 0, 0},
  };
  for (const auto& c : atDistance) {
    // The target starts with radius 0, so the expected 0 on refused rows is the value the call
    // left alone.
    DCircle target = MakeCircle(VPt(), 0);
    ParallelDistParam param{c.distance, c.side, &target};
    EXPECT_EQ(circle_ops::ParallelAtDistance(&circle, &param), c.result) << c.id;
    EXPECT_EQ(target.radius, c.radius) << c.id;
    if (c.result) {
      EXPECT_EQ(target.centre, circle.centre) << c.id;
      EXPECT_EQ(target.start, circle.start) << c.id;
      EXPECT_EQ(target.end, circle.end) << c.id;
    }
  }
  DCircle through;
  // The radius becomes the distance from (1, 1) to (4, 5), which is 5. The centre itself gives no
  // circle.
  ParallelPointParam onCircle{VPt(4, 5), &through}, atCentre{VPt(1, 1), &through};
  EXPECT_EQ(circle_ops::ParallelThroughPoint(&circle, &onCircle), 1);
  EXPECT_EQ(through.radius, 5);
  EXPECT_EQ(circle_ops::ParallelThroughPoint(&circle, &atCentre), 0);
  // A DLine target is of the wrong class, and the call returns 0.
  DLine line;
  ParallelPointParam toLine{VPt(4, 5), &line};
  EXPECT_EQ(circle_ops::ParallelThroughPoint(&circle, &toLine), 0);

  DEllipse ellipse = MakeEllipse(VPt(), 4, 2, 0, 10, 100);
  // The distance is applied to the smaller semi-axis, and the other semi-axis keeps the ratio. For
  // 4 by 2 at distance 1 outside, b goes from 2 to 3, a factor of 1.5, so a goes from 4 to 6.
  // Inside, b becomes 1 and a becomes 2. With b 4 as the larger axis, a is the one offset. A flat
  // ellipse with b 0 is refused.
  const struct {
    const char* id;
    DEllipse source;
    double distance;
    VPt side;
    int result;
    double a, b;
  } similar[] = {
      {"outside: the smaller semi-axis grows", ellipse, 1, VPt(10, 0), 1, 6, 3},
      {"inside: it shrinks", ellipse, 1, VPt(1, 0), 1, 2, 1},
      {"inside down to nothing", ellipse, 2, VPt(1, 0), 0, 0, 0},
      {"b the larger", MakeEllipse(VPt(), 2, 4, 0), 1, VPt(0, 10), 1, 3, 6},
      {"near the minor axis", ellipse, 1, VPt(0.001, 5), 1, 6, 3},
      {"a flat ellipse", MakeEllipse(VPt(), 4, 0, 0), 1, VPt(10, 0), 0, 0, 0},
  };
  for (auto c : similar) {
    DEllipse target;
    ParallelDistParam param{c.distance, c.side, &target};
    EXPECT_EQ(ellipse_ops::ParallelAtDistance(&c.source, &param), c.result) << c.id;
    EXPECT_NEAR(target.a, c.a, 1e-12) << c.id;
    EXPECT_NEAR(target.b, c.b, 1e-12) << c.id;
  }
  DEllipse turned = MakeEllipse(VPt(1, 1), 4, 2, 90), image;
  // With rotation 90 the a-axis is vertical, so (-2, 1) lies on the b-axis. b goes from 2 to 3,
  // and a scales by the same 1.5 to 6. The centre point gives no ellipse.
  ParallelPointParam onAxis{VPt(-2, 1), &image}, atEllipseCentre{VPt(1, 1), &image};
  ASSERT_EQ(ellipse_ops::ParallelThroughPoint(&turned, &onAxis), 1);  // on the b-axis, 3 away
  EXPECT_NEAR(image.a, 6, 1e-12);
  EXPECT_NEAR(image.b, 3, 1e-12);
  EXPECT_EQ(image.rotation, turned.rotation);
  EXPECT_EQ(ellipse_ops::ParallelThroughPoint(&turned, &atEllipseCentre), 0);
}

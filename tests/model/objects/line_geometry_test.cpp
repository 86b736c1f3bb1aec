/*
 * Checks bounding boxes and pick distances of lines, arcs and ellipses, under the identity system
 * and under a placement that scales by 2, turns by 90 degrees and moves. Each test builds its
 * objects directly, without a drawing, and compares them with values worked out by hand to a
 * tolerance of 1e-9 or finer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/virt_coord_system.h"

namespace {

// Scaled by 2, turned by 90 degrees, moved to (100, 50).
VirtCoordSystem Placement() {
  VirtCoordSystem cs;
  cs.scaleX = 2;
  cs.scaleY = 2;
  // The turn comes before the offset, so a local point (x, y) lands on (100 - 2y, 50 + 2x).
  cs.SetRotation(Angle(90, true));
  cs.offset = VPt(100, 50);
  return cs;
}

void ExpectBox(const BoundingBox& box, VPt min, VPt max, const char* id, double tolerance = 1e-9) {
  EXPECT_NEAR(box.min.x, min.x, tolerance) << id;
  EXPECT_NEAR(box.min.y, min.y, tolerance) << id;
  EXPECT_NEAR(box.max.x, max.x, tolerance) << id;
  EXPECT_NEAR(box.max.y, max.y, tolerance) << id;
}

DCircle Arc(double startDegrees, double endDegrees, char cutOut, char chord, double width = 0) {
  DCircle circle;
  circle.radius = 10;
  circle.start = Angle(startDegrees, true);
  circle.end = Angle(endDegrees, true);
  circle.cutOut = cutOut;
  circle.chord = chord;
  circle.width.SetOwn(width);
  return circle;
}

TEST(LineGeometry, LineDistanceAndBoxUnderACoordinateSystem) {
  // Trace of the far end: (10, 5) scales to (20, 10), turns to (-10, 20) and moves to (90, 70).
  const DLine line(VPt(0, 0), VPt(10, 5));
  const VirtCoordSystem cs = Placement();
  // The ends land on (100, 50) and (90, 70).
  ExpectBox(line.GetBoundingRect(cs), VPt(90, 50), VPt(100, 70), "placed line");
  struct Case {
    VPt point;
    double distance;
  } cases[] = {{{100, 50}, 0}, {{95, 60}, 0}, {{103, 46}, 5}, {{90, 73}, 3}, {{94, 55}, 7 / std::sqrt(5.0)}};
  for (const Case& c : cases)
    EXPECT_NEAR(line.Distance(cs, c.point), c.distance, 1e-9) << c.point.x << "," << c.point.y;
}

TEST(LineGeometry, ArcBoxesHoldTheCentreOnlyWithCutOutLines) {
  // The arc from 30 to 60 degrees reaches from 5 to kFar in x and y.
  const double kFar = 10 * std::cos(std::numbers::pi / 6);
  struct Case {
    const char* id;
    DCircle circle;
    VPt min, max;
  } cases[] = {
      {"arc alone", Arc(30, 60, 0, 0), {5, 5}, {kFar, kFar}},
      {"with chord", Arc(30, 60, 0, 1), {5, 5}, {kFar, kFar}},
      {"line to the start", Arc(30, 60, 1, 0), {0, 0}, {kFar, kFar}},
      {"line to the end", Arc(30, 60, 2, 0), {0, 0}, {kFar, kFar}},
      {"thick sector", Arc(30, 60, 3, 0, 2), {-1, -1}, {kFar + 1, kFar + 1}},
      {"whole circle", Arc(0, 360, 0, 0), {-10, -10}, {10, 10}},
  };
  // A default VirtCoordSystem serves as the identity throughout these tests.
  const VirtCoordSystem identity;
  for (const Case& c : cases) ExpectBox(c.circle.GetBoundingRect(identity), c.min, c.max, c.id);
}

TEST(LineGeometry, CircleBoxFollowsTheCoordinateSystem) {
  DCircle circle = Arc(0, 360, 0, 0);
  circle.centre = VPt(5, 0);
  circle.radius = 1;
  // The centre lands on (100, 60), the radius becomes 2.
  ExpectBox(circle.GetBoundingRect(Placement()), VPt(98, 58), VPt(102, 62), "placed circle");
}

TEST(LineGeometry, CirclePickingCountsCutOutLinesAndChordOnlyWhenSet) {
  struct Case {
    const char* id;
    DCircle circle;
    VPt point;
    double distance;
  } cases[] = {
      {"on the arc", Arc(0, 90, 0, 0), {0, 10}, 0},
      {"outside the arc, towards its middle", Arc(0, 90, 0, 0), {std::sqrt(72.0), std::sqrt(72.0)}, 2},
      {"centre of a plain arc", Arc(0, 90, 0, 0), {0, 0}, 10},
      {"centre of a sector", Arc(0, 90, 3, 0), {0, 0}, 0},
      {"centre of a thick sector", Arc(0, 90, 1, 0, 1), {0, 0}, -0.5},
      {"on the chord", Arc(0, 90, 0, 1), {5, 5}, 0},
      {"beyond the end point", Arc(0, 90, 0, 0), {-3, 10}, 3},
  };
  const VirtCoordSystem identity;
  for (const Case& c : cases) EXPECT_NEAR(c.circle.Distance(identity, c.point), c.distance, 1e-9) << c.id;
}

TEST(LineGeometry, EllipseUsesItsTurnedLocalSystem) {
  DEllipse ellipse;
  ellipse.centre = VPt(5, 5);
  ellipse.a = 2;
  ellipse.b = 1;
  ellipse.rotation = Angle(90, true);
  ellipse.end = Angle(360, true);
  const VirtCoordSystem identity;
  // The a-axis points up.
  EXPECT_NEAR(ellipse.Distance(identity, VPt(5, 7)), 0, 1e-9);
  EXPECT_NEAR(ellipse.Distance(identity, VPt(6, 5)), 0, 1e-9);
  // The top vertex is (5, 7), so (5, 10) lies 3 beyond it along the a-axis.
  EXPECT_NEAR(ellipse.Distance(identity, VPt(5, 10)), 3, 1e-9);
  ExpectBox(ellipse.GetBoundingRect(identity), VPt(4, 3), VPt(6, 7), "turned ellipse");

  // Upper half of the a-axis: from the top of the ellipse down its left side.
  ellipse.start = Angle(0, true);
  ellipse.end = Angle(180, true);
  ellipse.cutOut = 0;
  ExpectBox(ellipse.GetBoundingRect(identity), VPt(4, 3), VPt(5, 7), "half ellipse");
  ellipse.cutOut = 3;
  // Kind 3 adds the centre (5, 5), which is already inside the half's box, so the box stays the
  // same.
  ExpectBox(ellipse.GetBoundingRect(identity), VPt(4, 3), VPt(5, 7), "half ellipse with cut-out");
}

TEST(LineGeometry, EllipseAnglesForwardToTheConicGeometry) {
  DEllipse ellipse;
  ellipse.a = 2;
  ellipse.b = 1;
  EXPECT_NEAR(ellipse.ParametricAngle(Angle(90, true)), std::numbers::pi / 2, 1e-12);
  // With a = 2 and b = 1 the parametric angle t satisfies tan t = (a / b) tan 45 degrees = 2.
  EXPECT_NEAR(ellipse.ParametricAngle(Angle(45, true)), std::atan(2.0), 1e-12);

  ellipse.rotation = Angle(200, true);
  ellipse.start = Angle(10, true);
  ellipse.end = Angle(20, true);
  // The rotation of 200 drops by 180 to 20, and start and end gain 180 each, which describes the
  // same arc because a half turn maps an ellipse onto itself.
  ellipse.NormalizeAngles();
  EXPECT_NEAR(ellipse.rotation.Degrees(), 20, 1e-9);
  EXPECT_NEAR(ellipse.start.Degrees(), 190, 1e-9);
  EXPECT_NEAR(ellipse.end.Degrees(), 200, 1e-9);
}

}  // namespace

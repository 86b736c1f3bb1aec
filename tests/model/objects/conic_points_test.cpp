/*
 * Tests the point queries of circles and ellipses. These are the characteristic snap points,
 * walked with a first/next pair, and the end-point, centre and perpendicular snaps. They also
 * cover tangent points from a point, at an angle and to a second circle, and the inside, on or
 * outside test. Each query writes its answer into the record it is given and returns 1, or returns
 * 0. Where a refusal is checked, the record's point is left as it was. Expected points come from
 * the conic_shapes.h helpers and are mostly compared to within 1e-12.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/catalog/point_params.h"
#include "model/catalog/side_query.h"
#include "model/pairs/tangent_params.h"
#include "model/objects/circle_points.h"
#include "model/objects/circle_tangents.h"
#include "model/objects/ellipse_points.h"
#include "model/pairs/pair_params.h"
#include "tests/model/objects/conic_shapes.h"

namespace {

// Collects snap points: first fills param, then next is called until it stops returning 1. The cap
// of 10 ends a walk that never stops, and a failing first call gives an empty list.
template <class Shape, class First, class Next>
std::vector<VPt> CharPoints(Shape& shape, First first, Next next) {
  std::vector<VPt> points;
  CharPointParam param;
  if (first(&shape, &param) != 1) return points;
  do points.push_back(param.point);
  while (next(&shape, &param) == 1 && points.size() < 10);
  return points;
}

// A failed size check returns from this helper only, so the caller's loop goes on to the next
// case.
void ExpectPoints(const std::vector<VPt>& actual, const std::vector<VPt>& expected, const char* id) {
  ASSERT_EQ(actual.size(), expected.size()) << id;
  for (size_t i = 0; i < actual.size(); ++i) ExpectPoint(actual[i], expected[i], id, 1e-12);
}

}  // namespace

TEST(ConicSnapPoints, CharacteristicPointsInTheirOrder) {
  // A whole circle gives its four quadrant points in order from 0 degrees. An arc gives its start
  // and end first, then each quadrant point within it, including those at its ends. So the arc
  // 90..270 lists (0, 1) and (0, -1) twice.
  const struct {
    const char* id;
    DCircle circle;
    std::vector<VPt> points;
  } cases[] = {
      {"whole circle: the quadrants", MakeCircle(VPt(1, 1), 2), {{3, 1}, {1, 3}, {-1, 1}, {1, -1}}},
      {"arc inside a quadrant: its ends", MakeCircle(VPt(), 2, 10, 80),
       {PointAt(MakeCircle(VPt(), 2), Angle(10, true)), PointAt(MakeCircle(VPt(), 2), Angle(80, true))}},
      {"arc across 0 degrees", MakeCircle(VPt(), 2, 300, 40),
       {PointAt(MakeCircle(VPt(), 2), Angle(300, true)), PointAt(MakeCircle(VPt(), 2), Angle(40, true)), {2, 0}}},
      {"half circle with three quadrants", MakeCircle(VPt(), 1, 90, 270), {{0, 1}, {0, -1}, {0, 1}, {-1, 0}, {0, -1}}},
  };
  for (auto c : cases) ExpectPoints(CharPoints(c.circle, circle_ops::FirstSnapPoint, circle_ops::NextSnapPoint), c.points, c.id);

  // With rotation 90 the a-axis is vertical. The axis ends come at 0, 90, 180 and 270 degrees of
  // the ellipse's own frame, starting at (1, 2).
  DEllipse turned = MakeEllipse(VPt(1, 0), 2, 1, 90);
  ExpectPoints(CharPoints(turned, ellipse_ops::FirstSnapPoint, ellipse_ops::NextSnapPoint),
               {{1, 2}, {0, 0}, {1, -2}, {2, 0}}, "whole ellipse: the axis ends");
  // The arc from 30 to 120 gives its two ends and then (0, 2), the b-axis end at 90, the only axis
  // end within it.
  DEllipse arc = MakeEllipse(VPt(), 4, 2, 0, 30, 120);
  ExpectPoints(CharPoints(arc, ellipse_ops::FirstSnapPoint, ellipse_ops::NextSnapPoint),
               {PointAt(arc, arc.start), PointAt(arc, arc.end), {0, 2}}, "elliptic arc");

  // A record holding 6 is past the last point of both the whole circle and the turned ellipse, so
  // next returns 0.
  CharPointParam past{VPt(), 6};
  DCircle circle = MakeCircle(VPt(), 1);
  EXPECT_EQ(circle_ops::NextSnapPoint(&circle, &past), 0);
  EXPECT_EQ(ellipse_ops::NextSnapPoint(&turned, &past), 0);
}

TEST(ConicSnapPoints, EndPointCentreAndProjection) {
  DCircle quarter = MakeCircle(VPt(), 10, 0, 90);
  // EndPoint returns the end nearest the reference, and the start on a tie. The centre is a
  // candidate only when cutOut is set. (1, 1) is equally far from both ends, so without cutOut the
  // start wins.
  const struct {
    const char* id;
    char cutOut;
    VPt reference, expected;
  } cases[] = {
      {"equal distances: the start", 0, VPt(10, 10), VPt(10, 0)},
      {"near the end", 0, VPt(1, 9), VPt(0, 10)},
      {"the centre only with cut-out lines", 0, VPt(1, 1), VPt(10, 0)},
      {"the centre with cut-out lines", 1, VPt(1, 1), VPt(0, 0)},
  };
  for (const auto& c : cases) {
    quarter.cutOut = c.cutOut;
    SnapPointParam param{c.reference, VPt(-1, -1)};
    ASSERT_EQ(circle_ops::EndPoint(&quarter, &param), 1);
    ExpectPoint(param.result, c.expected, c.id, 1e-12);
  }

  // Axis ends are candidates as well. The b-axis end (5, 7) at 90 degrees is returned for a
  // reference beside it, though the arc from 300 to 30 does not reach 90.
  DEllipse ellipse = MakeEllipse(VPt(5, 5), 4, 2, 0, 300, 30);
  SnapPointParam axis{VPt(5.5, 7.5), VPt()};
  ASSERT_EQ(ellipse_ops::EndPoint(&ellipse, &axis), 1);
  ExpectPoint(axis.result, VPt(5, 7), "the b-axis end", 1e-12);
  SnapPointParam nearStart{PointAt(ellipse, Angle(300, true)) + VPt(0.1, 0), VPt()};
  ASSERT_EQ(ellipse_ops::EndPoint(&ellipse, &nearStart), 1);
  ExpectPoint(nearStart.result, PointAt(ellipse, Angle(300, true)), "an arc across the a-axis", 1e-12);
  SnapPointParam centre{VPt(), VPt()};
  ASSERT_EQ(ellipse_ops::Centre(&ellipse, &centre), 1);
  EXPECT_EQ(centre.result, VPt(5, 5));
  // A null query is refused with 0.
  EXPECT_EQ(ellipse_ops::PointSide(&ellipse, nullptr), 0);

  DCircle circle = MakeCircle(VPt(1, 1), 5);
  VPt point(4, 5);
  ASSERT_EQ(circle_ops::PerpendicularProjection(&circle, &point), 1);
  ExpectPoint(point, VPt(4, 5), "a point on the circle stays", 1e-12);
  point = VPt(7, 9);
  // (7, 9) lies 10 from the centre along (6, 8), so its projection is the centre plus (3, 4). The
  // centre itself has no direction and is refused unchanged.
  ASSERT_EQ(circle_ops::PerpendicularProjection(&circle, &point), 1);
  ExpectPoint(point, VPt(4, 5), "projection along the radius", 1e-12);
  point = VPt(1, 1);
  EXPECT_EQ(circle_ops::PerpendicularProjection(&circle, &point), 0);
  EXPECT_EQ(point, VPt(1, 1));
}

TEST(CircleTangents, ThroughAPointAndAtAnAngle) {
  DCircle circle = MakeCircle(VPt(), 5);
  const double h = std::sqrt(75.0) / 2;  // the tangent points of (10, 0): (2.5, +-h)
  const struct {
    const char* id;
    VPt point, reference;
    int result;
    VPt expected;
  } through[] = {
      {"the upper tangent", VPt(10, 0), VPt(0, 10), 1, VPt(2.5, h)},
      {"the lower tangent", VPt(10, 0), VPt(0, -10), 1, VPt(2.5, -h)},
      {"equal distances: the first", VPt(10, 0), VPt(20, 0), 1, VPt(2.5, -h)},
      {"a point on the circle", VPt(0, 5), VPt(), 0, VPt(0, 5)},
      {"a point inside", VPt(1, 1), VPt(), 0, VPt(1, 1)},
      {"the centre", VPt(), VPt(), 0, VPt()},
  };
  for (const auto& c : through) {
    TangentPointParam param{c.point, c.reference};
    EXPECT_EQ(circle_ops::TangentThroughPoint(&circle, &param), c.result) << c.id;
    ExpectPoint(param.point, c.expected, c.id, 1e-12);
  }

  DCircle small = MakeCircle(VPt(1, 1), 2);
  const struct {
    const char* id;
    double angle, length;
    VPt reference;
    int result;
    VPt expected;
  } atAngle[] = {
      {"horizontal, reference below", 0, 3, VPt(1, -4), 1, VPt(1, -1)},
      {"horizontal, reference above", 0, 3, VPt(1, 5), 1, VPt(1, 3)},
      {"equal distances: +T", 90, 3, VPt(1, 1), 1, VPt(3, 1)},
      {"zero length", 0, 0, VPt(1, 5), 0, VPt(1, 5)},
  };
  for (const auto& c : atAngle) {
    VPt point = c.reference;
    Angle angle(c.angle, true);
    TangentAngleParam param{&point, &angle, c.length};
    EXPECT_EQ(circle_ops::TangentAtAngle(&small, &param), c.result) << c.id;
    ExpectPoint(point, c.expected, c.id, 1e-12);
  }
}

TEST(CircleTangents, ToAnotherCircle) {
  const DCircle small = MakeCircle(VPt(), 1), large = MakeCircle(VPt(10, 0), 2);
  const struct {
    const char* id;
    DCircle self, other;
    VPt pick1, pick2;
    int result;
    VPt onSmall, onLarge;
  } cases[] = {
      {"outer upper", small, large, VPt(0, 1), VPt(10, 2), 1, VPt(-0.1, std::sqrt(99.0) / 10),
       VPt(9.8, std::sqrt(99.0) / 5)},
      {"outer lower", small, large, VPt(0, -1), VPt(10, -2), 1, VPt(-0.1, -std::sqrt(99.0) / 10),
       VPt(9.8, -std::sqrt(99.0) / 5)},
      {"crossing", small, large, VPt(0, 1), VPt(10, -2), 1, VPt(0.3, std::sqrt(91.0) / 10),
       VPt(9.4, -0.2 * std::sqrt(91.0))},
      {"equal radii: the parallel at +r", MakeCircle(VPt(), 2), MakeCircle(VPt(0, 5), 2), VPt(-5, 0), VPt(-5, 5), 1,
       VPt(-2, 5), VPt(-2, 0)},
      {"concentric", small, MakeCircle(VPt(), 3), VPt(), VPt(), 0, VPt(), VPt()},
      {"one inside the other", small, MakeCircle(VPt(1, 0), 3), VPt(), VPt(), 0, VPt(), VPt()},
  };
  for (auto c : cases) {
    VPt p1 = c.pick1, p2 = c.pick2;
    PairParam param{&p1, &p2, &c.other, nullptr};
    EXPECT_EQ(circle_ops::TangentToCircle(&c.self, &param), c.result) << c.id;
    if (!c.result) {
      EXPECT_EQ(p1, c.pick1) << c.id;
      continue;
    }
    // The first point receives the point on the smaller circle: the other
    // one when the radii are equal.
    ExpectPoint(p1, c.onSmall, c.id, 1e-12);
    ExpectPoint(p2, c.onLarge, c.id, 1e-12);
  }
  // Called on the larger circle, the picks keep their roles by size.
  DCircle self = large, other = small;
  VPt nearLarge(10, 2), nearSmall(0, 1);
  PairParam param{&nearLarge, &nearSmall, &other, nullptr};
  ASSERT_EQ(circle_ops::TangentToCircle(&self, &param), 1);
  // The points match the outer upper row, so the tangent chosen does not depend on which circle
  // the call is made on.
  ExpectPoint(nearLarge, VPt(-0.1, std::sqrt(99.0) / 10), "on the smaller", 1e-12);
  ExpectPoint(nearSmall, VPt(9.8, std::sqrt(99.0) / 5), "on the larger", 1e-12);
}

TEST(CircleSide, InsideOnAndOutside) {
  const DCircle circle = MakeCircle(VPt(1, 1), 5);
  const struct {
    double distance;
    int side;
  } cases[] = {{6, 1}, {5 + 0.5e-6, 0}, {5, 0}, {5 - 0.5e-6, 0}, {5 - 1e-6, -1}, {0, -1}};
  for (const auto& c : cases) {
    VPt point(1 + c.distance, 1);
    // side starts at 7, outside the answers, so each row shows that the call wrote it.
    int side = 7;
    SideQuery query(&point, nullptr, &side);
    // A copy, since PointSide takes a non-const shape.
    DCircle self = circle;
    EXPECT_EQ(circle_ops::PointSide(&self, &query), 1);
    EXPECT_EQ(side, c.side) << c.distance;
  }
}

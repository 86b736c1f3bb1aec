#include <gtest/gtest.h>

#include <cmath>

#include "model/conic/arc_range.h"
#include "model/geometry_constants.h"
#include "model/objects/circle_fillets.h"
#include "model/objects/circle_joins.h"
#include "model/objects/d_line.h"
#include "model/pairs/pair_params.h"
#include "tests/model/objects/conic_shapes.h"

namespace {

VPt At(double degrees, double radius, VPt centre = VPt()) {
  const Angle a(degrees, true);
  return VPt(centre.x + radius * a.Cos(), centre.y + radius * a.Sin());
}

// One of the arc's ends lies at the join point.
void ExpectMovedEnd(const DCircle& arc, const VPt& joinPoint, const char* id) {
  const double toEnd = std::fmin(PointAt(arc, arc.start).Distance(joinPoint), PointAt(arc, arc.end).Distance(joinPoint));
  EXPECT_LT(toEnd, 1e-9) << id;
}

// The arc keeps the pick, and one of its ends lies at the join point.
void ExpectJoinedArc(const DCircle& arc, const VPt& pick, const VPt& joinPoint, const char* id) {
  EXPECT_TRUE(Angle::OfDirection(pick, arc.centre).IsBetween(arc.start, arc.end)) << id;
  ExpectMovedEnd(arc, joinPoint, id);
}

}  // namespace

TEST(CircleJoins, CircleWithLine) {
  const double x = std::sqrt(75.0);  // the line y = 5 crosses the circle r 10 at (+-x, 5)
  const struct {
    const char* id;
    DCircle circle;
    DLine line;
    VPt pick1, pick2, point;
    int result;
    double start, end;
  } cases[] = {
      {"a whole circle keeps the side of the pick", MakeCircle(VPt(), 10), DLine(VPt(-20, 5), VPt(20, 5)), VPt(0, -10),
       VPt(8, 5), VPt(x, 5), 1, 150, 30},
      {"the pick above the line", MakeCircle(VPt(), 10), DLine(VPt(-20, 5), VPt(20, 5)), VPt(0, 10), VPt(8, 5),
       VPt(x, 5), 1, 30, 150},
      // The join point is the crossing away from the line's pick: the same
      // arc between the two crossings.
      {"a whole circle joined at the far crossing", MakeCircle(VPt(), 10), DLine(VPt(-20, 5), VPt(20, 5)),
       VPt(0, -10), VPt(8, 5), VPt(-x, 5), 1, 150, 30},
      {"an arc extended to the line", MakeCircle(VPt(), 10, 200, 0), DLine(VPt(-20, 5), VPt(20, 5)), At(340, 10),
       VPt(8, 5), VPt(x, 5), 1, 200, 30},
      // The pick in the arc's later half moves the end.
      {"an arc trimmed at its end", MakeCircle(VPt(), 10, 200, 90), DLine(VPt(-20, 5), VPt(20, 5)), At(60, 10),
       VPt(8, 5), VPt(x, 5), 1, 200, 30},
      {"a touching line", MakeCircle(VPt(), 10), DLine(VPt(-20, 10), VPt(20, 10)), VPt(0, -10), VPt(0, 10),
       VPt(0, 10), 0, 0, 360},
      {"the end already at the join point", MakeCircle(VPt(), 10, 200, 30), DLine(VPt(-20, 5), VPt(20, 5)),
       At(300, 10), VPt(8, 5), VPt(x, 5), 0, 200, 30},
      {"the join point at the other end", MakeCircle(VPt(), 10, 30, 100), DLine(VPt(-20, 5), VPt(20, 5)), At(90, 10),
       VPt(8, 5), VPt(x, 5), 0, 30, 100},
      {"a zero-length line", MakeCircle(VPt(), 10, 200, 90), DLine(VPt(1, 5), VPt(1, 5)), At(300, 10), VPt(1, 5),
       VPt(x, 5), 0, 200, 90},
  };
  for (auto c : cases) {
    VPt pick1 = c.pick1, pick2 = c.pick2, point = c.point;
    PairEditParam param = JoinParam(&pick1, &pick2, &c.line, &point);
    EXPECT_EQ(circle_ops::JoinWithLine(&c.circle, &param), c.result) << c.id;
    EXPECT_NEAR(c.circle.start.Degrees(), c.start, 1e-9) << c.id;
    EXPECT_NEAR(c.circle.end.Degrees(), c.end, 1e-9) << c.id;
    if (c.result) ExpectMovedEnd(c.circle, c.point, c.id);
  }
}

TEST(CircleJoins, CircleWithCircle) {
  // Circles r 10 at (0, 0) and r |(20,0) - (10 cos 30, 10 sin 30)| at
  // (20, 0) cross at +-30 degrees of the first.
  const VPt crossing = At(30, 10);
  const DCircle other = MakeCircle(VPt(20, 0), crossing.Distance(VPt(20, 0)));
  const struct {
    const char* id;
    DCircle circle;
    double pick;
    int result;
    double start, end;
    double joinAt = 30;  // the crossing joined at, +-30
  } cases[] = {
      // The arc across 0 degrees keeps its picked part (not 30..40).
      {"an arc across 0 degrees picked after 0", MakeCircle(VPt(), 10, 300, 40), 20, 1, 300, 30},
      {"an arc picked beyond the crossing", MakeCircle(VPt(), 10, 300, 40), 35, 1, 30, 40},
      {"a plain arc", MakeCircle(VPt(), 10, 10, 120), 60, 1, 30, 120},
      {"a whole circle", MakeCircle(VPt(), 10), 170, 1, 30, 330},
      {"a whole circle joined at the crossing away from its pick", MakeCircle(VPt(), 10), 170, 1, 30, 330, -30},
      {"the end already there", MakeCircle(VPt(), 10, 30, 120), 60, 0, 30, 120},
  };
  for (auto c : cases) {
    DCircle partner = other;
    const VPt joinPoint = At(c.joinAt, 10);
    VPt pick1 = At(c.pick, 10), pick2 = joinPoint + VPt(0.1, 0.1), point = joinPoint;
    PairEditParam param = JoinParam(&pick1, &pick2, &partner, &point);
    EXPECT_EQ(circle_ops::JoinWithCircle(&c.circle, &param), c.result) << c.id;
    EXPECT_NEAR(c.circle.start.Degrees(), c.start, 1e-9) << c.id;
    EXPECT_NEAR(c.circle.end.Degrees(), c.end, 1e-9) << c.id;
    if (c.result) ExpectJoinedArc(c.circle, At(c.pick, 10), joinPoint, c.id);
  }
}

TEST(CircleJoins, LineWithCircle) {
  const struct {
    const char* id;
    DLine line;
    DCircle circle;
    VPt pick1, pick2, point;
    int result;
    VPt t1, t2;
  } cases[] = {
      {"the end towards the circle moves", DLine(VPt(-20, 0), VPt(0, 0)), MakeCircle(VPt(10, 0), 5), VPt(-10, 0),
       VPt(5, 1), VPt(5, 0), 1, VPt(-20, 0), VPt(5, 0)},
      {"a line through the circle is trimmed", DLine(VPt(-20, 0), VPt(30, 0)), MakeCircle(VPt(10, 0), 5),
       VPt(-10, 0), VPt(5, 1), VPt(5, 0), 1, VPt(-20, 0), VPt(5, 0)},
      // A short vertical line is measured along y, not along x.
      {"a short vertical line", DLine(VPt(0, 0), VPt(0, 0.9)), MakeCircle(VPt(0, 3), 1), VPt(0, 0.4), VPt(0.1, 2),
       VPt(0, 2), 1, VPt(0, 0), VPt(0, 2)},
      {"a line missing the circle", DLine(VPt(-20, 0), VPt(0, 0)), MakeCircle(VPt(10, 8), 5), VPt(-10, 0),
       VPt(10, 3), VPt(10, 3), 0, VPt(-20, 0), VPt(0, 0)},
      {"the join point on the other end", DLine(VPt(-20, 0), VPt(0, 0)), MakeCircle(VPt(-10, 0), 10), VPt(-15, 0),
       VPt(-20, 1), VPt(0, 0), 0, VPt(-20, 0), VPt(0, 0)},
      {"a zero-length line", DLine(VPt(0, 0), VPt(0, 0)), MakeCircle(VPt(10, 0), 5), VPt(0, 0), VPt(5, 1),
       VPt(5, 0), 0, VPt(0, 0), VPt(0, 0)},
  };
  for (auto c : cases) {
    VPt pick1 = c.pick1, pick2 = c.pick2, point = c.point;
    PairEditParam param = JoinParam(&pick1, &pick2, &c.circle, &point);
    EXPECT_EQ(line_ops::JoinWithCircle(&c.line, &param), c.result) << c.id;
    ExpectPoint(c.line.t1, c.t1, c.id, 1e-12);
    ExpectPoint(c.line.t2, c.t2, c.id, 1e-12);
  }
}

TEST(CircleFillets, WithALine) {
  DCircle circle = MakeCircle(VPt(), 5);
  DLine line(VPt(-20, 3), VPt(20, 3));
  DCircle arc = MakeCircle(VPt(), 1);
  VPt pick1(3, 4), pick2(10, 3);
  RoundParam param = FilletParam(&pick1, &pick2, &line, &arc);
  ASSERT_EQ(circle_ops::FilletWithLine(&circle, &param), 1);
  // The fillet's centre: on the circle of radius 6 and on the line y = 4.
  ExpectPoint(arc.centre, VPt(std::sqrt(20.0), 4), "fillet centre", 1e-9);
  const VPt onCircle = PointAt(arc, arc.start), onLine = PointAt(arc, arc.end);
  EXPECT_NEAR(onCircle.Distance(circle.centre), 5, 1e-9);
  EXPECT_NEAR(onLine.y, 3, 1e-9);
  EXPECT_NEAR(arc.end.Degrees(), 270, 1e-9);
  // The circle keeps its cap above the line, cut at the fillet; the line
  // starts at the fillet.
  ExpectPoint(PointAt(circle, circle.start), onCircle, "circle end", 1e-9);
  EXPECT_NEAR(circle.end.Degrees(), Angle::OfDirection(VPt(-4, 3), VPt()).Degrees(), 1e-9);
  ExpectPoint(line.t1, onLine, "line end", 1e-9);
  ExpectPoint(line.t2, VPt(20, 3), "line far end", 0);

  // A fillet inside a circle too small for it.
  DCircle small = MakeCircle(VPt(), 5), big = MakeCircle(VPt(), 6);
  VPt inside(0, 4), alsoInside(1, 3);
  DLine chord(VPt(-20, 3), VPt(20, 3));
  RoundParam tooBig = FilletParam(&inside, &alsoInside, &chord, &big);
  EXPECT_EQ(circle_ops::FilletWithLine(&small, &tooBig), 0);
  EXPECT_TRUE(IsWholeArc(small.start, small.end));
  EXPECT_EQ(chord.t1, VPt(-20, 3));
}

TEST(CircleFillets, BetweenTwoCrossingCircles) {
  DCircle first = MakeCircle(VPt(), 10), second = MakeCircle(VPt(12, 0), 10);
  DCircle arc = MakeCircle(VPt(), 2);
  VPt pick1 = At(100, 10), pick2 = At(80, 10, VPt(12, 0));
  RoundParam param = FilletParam(&pick1, &pick2, &second, &arc);
  ASSERT_EQ(circle_ops::FilletWithCircle(&first, &param), 1);
  // Both picks lie outside the other circle: the fillet's centre is 12
  // from both centres, the crossing of the offset circles nearest the first
  // pick (the upper one).
  ExpectPoint(arc.centre, VPt(6, std::sqrt(144.0 - 36.0)), "fillet centre", 1e-9);
  EXPECT_NEAR(PointAt(arc, arc.start).Distance(VPt()), 10, 1e-9);
  EXPECT_NEAR(PointAt(arc, arc.end).Distance(VPt(12, 0)), 10, 1e-9);
  EXPECT_LE(std::fabs(arc.end.Degrees() - arc.start.Degrees()), 180);
  ExpectJoinedArc(first, At(100, 10), PointAt(arc, arc.start), "first circle");
  ExpectJoinedArc(second, At(80, 10, VPt(12, 0)), PointAt(arc, arc.end), "second circle");
}

/*
 * Tests the line_ops joins between a line and another line: extending or trimming to a given
 * point, rounding the corner with an arc and cutting it with a chamfer line. Each call takes a
 * param built by a helper from picks and pointers to the other line and to the arc or chamfer
 * being made. The call changes these objects in place and returns 1 when done or 0 when refused.
 * After a refusal, both lines are expected to keep their ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/geometry_constants.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_joins.h"
#include "model/pairs/edit_params.h"
#include "model/pairs/pair_params.h"
#include "tests/model/objects/conic_shapes.h"

namespace {

// Compares both ends. Callers pass a tolerance of 0 where the ends must match exactly.
void ExpectLine(const DLine& line, VPt t1, VPt t2, const char* id, double tolerance = 1e-9) {
  ExpectPoint(line.t1, t1, id, tolerance);
  ExpectPoint(line.t2, t2, id, tolerance);
}

}  // namespace

TEST(LineJoins, JoinWithALine) {
  const DLine vertical(VPt(5, -5), VPt(5, 5));
  const struct {
    const char* id;
    DLine line, other;
    VPt pick, point;
    int result;
    VPt t1, t2;
  } cases[] = {
      {"picked before the crossing: T2 moves", DLine(VPt(0, 0), VPt(10, 0)), vertical, VPt(2, 0), VPt(5, 0), 1,
       VPt(0, 0), VPt(5, 0)},
      {"picked after it: T1 moves", DLine(VPt(0, 0), VPt(10, 0)), vertical, VPt(8, 0), VPt(5, 0), 1, VPt(5, 0),
       VPt(10, 0)},
      {"short of the other: the nearer end", DLine(VPt(0, 0), VPt(4, 0)), vertical, VPt(2, 0), VPt(5, 0), 1,
       VPt(0, 0), VPt(5, 0)},
      {"a zero-length other line", DLine(VPt(0, 0), VPt(10, 0)), DLine(VPt(5, 1), VPt(5, 1)), VPt(2, 0), VPt(5, 0),
       0, VPt(0, 0), VPt(10, 0)},
      {"a zero-length line", DLine(VPt(2, 0), VPt(2, 0)), vertical, VPt(2, 0), VPt(5, 0), 0, VPt(2, 0), VPt(2, 0)},
      {"a point farther than the far end", DLine(VPt(0, 0), VPt(10, 0)), vertical, VPt(2, 0), VPt(12, 0), 0,
       VPt(0, 0), VPt(10, 0)},
      {"the point at the other end", DLine(VPt(5, 0), VPt(10, 0)), vertical, VPt(8, 0), VPt(10, 0), 0, VPt(5, 0),
       VPt(10, 0)},
  };
  // Each case is copied, so the operation can change its line without touching the table;
  // otherPick (5, 3) lies on the vertical other line.
  for (auto c : cases) {
    VPt pick = c.pick, otherPick(5, 3), point = c.point;
    // The join point is passed in the param rather than computed from the other line.
    PairEditParam param = JoinParam(&pick, &otherPick, &c.other, &point);
    EXPECT_EQ(line_ops::JoinWithLine(&c.line, &param), c.result) << c.id;
    ExpectLine(c.line, c.t1, c.t2, c.id, 0);
  }
}

TEST(LineJoins, FilletAndChamferOfACorner) {
  DLine a(VPt(0, 0), VPt(10, 0)), b(VPt(0, 0), VPt(0, 10));
  DCircle arc = MakeCircle(VPt(), 2);
  VPt pickA(5, 0), pickB(0, 5);
  RoundParam round = FilletParam(&pickA, &pickB, &b, &arc);
  ASSERT_EQ(line_ops::FilletWithLine(&a, &round), 1);
  // For lines along the axes and radius 2, the arc is tangent at (2, 0) and (0, 2), so its centre
  // is (2, 2) and it runs from 180 to 270 degrees.
  ExpectPoint(arc.centre, VPt(2, 2), "fillet centre", 1e-12);
  EXPECT_EQ(arc.start.Degrees(), 180);
  EXPECT_EQ(arc.end.Degrees(), 270);
  ExpectLine(a, VPt(2, 0), VPt(10, 0), "first line", 1e-12);
  ExpectLine(b, VPt(0, 2), VPt(0, 10), "second line", 1e-12);

  DLine c(VPt(0, 0), VPt(10, 0)), d(VPt(0, 0), VPt(0, 10)), chamfer;
  Angle angle(45, true);
  ChamferParam cut = ChamferParams(&pickA, &pickB, &d, &chamfer, &angle, 2);
  ASSERT_EQ(line_ops::ChamferWithLine(&c, &cut), 1);
  // The chamfer starts 2 along the first line and leaves it at 45 degrees, so in a right-angled
  // corner it meets the second line at (0, 2).
  ExpectLine(chamfer, VPt(2, 0), VPt(0, 2), "chamfer", 1e-12);
  ExpectLine(c, VPt(2, 0), VPt(10, 0), "first line", 1e-12);
  ExpectLine(d, VPt(0, 2), VPt(0, 10), "second line", 1e-12);
}

TEST(LineJoins, FilletInvariantsOverCorners) {
  // The arc touches both lines at their moved ends and sweeps at most half
  // a turn, whatever the corner's angle and the picks' sides.
  for (double turn : {30.0, 60.0, 90.0, 120.0, 150.0, 210.0, 300.0}) {
    const Angle t(turn, true);
    // Both lines start at (1, 1); b turns by the given angle, so 210 and 300 repeat the corners of
    // 150 and 60 degrees on the other side.
    DLine a(VPt(1, 1), VPt(11, 1)), b(VPt(1, 1), VPt(1 + 10 * t.Cos(), 1 + 10 * t.Sin()));
    VPt pickA(6, 1), pickB(1 + 5 * t.Cos(), 1 + 5 * t.Sin());
    DCircle arc = MakeCircle(VPt(), 1);
    RoundParam round = FilletParam(&pickA, &pickB, &b, &arc);
    ASSERT_EQ(line_ops::FilletWithLine(&a, &round), 1) << turn;
    const VPt s = PointAt(arc, arc.start), e = PointAt(arc, arc.end);
    // The arc's direction is not fixed, so the test first finds which line holds its start point
    // and then checks the end point against the other line.
    const bool startOnA = std::fmin(s.Distance(a.t1), s.Distance(a.t2)) < 1e-9;
    EXPECT_LT(std::fmin(s.Distance(startOnA ? a.t1 : b.t1), s.Distance(startOnA ? a.t2 : b.t2)), 1e-9) << turn;
    EXPECT_LT(std::fmin(e.Distance(startOnA ? b.t1 : a.t1), e.Distance(startOnA ? b.t2 : a.t2)), 1e-9) << turn;
    Angle sweep = arc.end - arc.start;
    sweep.Normalize();
    EXPECT_LE(sweep.Degrees(), 180 + 1e-9) << turn;
    // The arc sweeps 180 degrees less the inner corner angle; for example, a corner of 60 degrees
    // gives 120.
    EXPECT_NEAR(sweep.Degrees(), 180 - std::fmin(turn, 360 - turn), 1e-9) << turn;
    // The kept parts hold the picks.
    EXPECT_LE(a.t1.Distance(pickA) + pickA.Distance(a.t2), a.t1.Distance(a.t2) + 1e-9) << turn;
    EXPECT_LE(b.t1.Distance(pickB) + pickB.Distance(b.t2), b.t1.Distance(b.t2) + 1e-9) << turn;
  }
}

TEST(LineJoins, ChamferEndsOnTheKeptPartOfTheOtherLine) {
  // The chamfer leaves this line at the angle and must meet the other line
  // beyond the corner on its picked side; at a corner wider than 180
  // degrees less the angle it would meet it behind the corner.
  const struct {
    double corner, angle;
    bool done;
  } cases[] = {
      {90, 45, true}, {130, 45, true}, {134, 45, true}, {136, 45, false}, {150, 45, false},
      {140, 30, true}, {160, 30, false}, {60, 100, true}, {100, 100, false},
  };
  for (const auto& c : cases) {
    for (bool reversed : {false, true}) {
      // Each case runs with the corner turned both ways and with A in both directions.
      for (double turn : {c.corner, -c.corner}) {
        const Angle t(turn, true);
        // Long enough to reach the chamfer's end even near the limit.
        const VPt far(100 * t.Cos(), 100 * t.Sin());
        DLine a = reversed ? DLine(VPt(10, 0), VPt(0, 0)) : DLine(VPt(0, 0), VPt(10, 0));
        DLine b(VPt(0, 0), far);
        VPt pickA(5, 0), pickB(5 * t.Cos(), 5 * t.Sin());
        DLine chamfer;
        Angle angle(c.angle, true);
        ChamferParam cut = ChamferParams(&pickA, &pickB, &b, &chamfer, &angle, 2);
        const std::string id = std::to_string(turn) + " at " + std::to_string(c.angle) + (reversed ? " reversed" : "");
        ASSERT_EQ(line_ops::ChamferWithLine(&a, &cut), c.done ? 1 : 0) << id;
        if (!c.done) {
          ExpectLine(a, reversed ? VPt(10, 0) : VPt(0, 0), reversed ? VPt(0, 0) : VPt(10, 0), id.c_str(), 0);
          ExpectLine(b, VPt(0, 0), far, id.c_str(), 0);
          continue;
        }
        // The chamfer runs from A to B beyond the corner; both lines keep
        // their far ends and are cut back to its ends.
        ExpectPoint(chamfer.t1, VPt(2, 0), id.c_str(), 1e-9);
        // A positive dot product with b's far end puts the chamfer's end beyond the corner on b's
        // picked side.
        EXPECT_GT(chamfer.t2.x * far.x + chamfer.t2.y * far.y, 0) << id;
        ExpectLine(a, reversed ? VPt(10, 0) : VPt(2, 0), reversed ? VPt(2, 0) : VPt(10, 0), id.c_str());
        ExpectLine(b, chamfer.t2, far, id.c_str());
      }
    }
  }
}

TEST(LineJoins, Refusals) {
  VPt pickA(5, 0), pickB(0, 5);
  DLine chamferLine;
  // A chamfer at a right angle in a right-angled corner runs parallel to
  // the other line and never reaches it.
  const struct {
    const char* id;
    DLine other;
    double angle, distance;
  } chamfers[] = {
      {"a chamfer parallel to the other line", DLine(VPt(0, 0), VPt(0, 10)), 90, 2},
      {"parallel lines", DLine(VPt(0, 3), VPt(10, 3)), 45, 2},
      {"a zero distance", DLine(VPt(0, 0), VPt(0, 10)), 45, 0},
      {"a zero-length other line", DLine(VPt(0, 5), VPt(0, 5)), 45, 2},
  };
  // Each case is copied, and the other line's ends are saved in before, so a refusal can be shown
  // to leave that line untouched.
  for (auto c : chamfers) {
    DLine a(VPt(0, 0), VPt(10, 0));
    Angle angle(c.angle, true);
    ChamferParam cut = ChamferParams(&pickA, &pickB, &c.other, &chamferLine, &angle, c.distance);
    const DLine before = c.other;
    EXPECT_EQ(line_ops::ChamferWithLine(&a, &cut), 0) << c.id;
    ExpectLine(a, VPt(0, 0), VPt(10, 0), c.id, 0);
    ExpectLine(c.other, before.t1, before.t2, c.id, 0);
  }

  DLine a(VPt(0, 0), VPt(10, 0)), parallel(VPt(0, 3), VPt(10, 3));
  DCircle arc = MakeCircle(VPt(), 1);
  VPt pickP(5, 3);
  // Parallel lines have no corner, so no fillet arc can be placed, and the first line keeps its
  // ends.
  RoundParam round = FilletParam(&pickA, &pickP, &parallel, &arc);
  EXPECT_EQ(line_ops::FilletWithLine(&a, &round), 0);
  ExpectLine(a, VPt(0, 0), VPt(10, 0), "fillet of parallel lines", 0);
}

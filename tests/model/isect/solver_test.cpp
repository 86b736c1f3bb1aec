/*
 * Tests the intersection solver: EqualMicro comparison, segment intersection and its result codes,
 * the chords ArcChords lays along circular and elliptic arcs, and line–conic and conic–conic
 * intersection. Arcs are covered by 5-degree chords. The tests check that reported points lie on
 * the true curve, that arc ranges are kept with a small angular slack, that a hit shared by two
 * chords at a vertex counts once, and that crossings exactly at an arc's ends are found. Return
 * codes are compared as exact values, and their high nibble marks how many points were found. A
 * seeded random test checks the same invariants over many circles and ellipses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "model/isect/arc_chords.h"
#include "model/isect/conic_arc.h"
#include "model/isect/conic_intersection.h"
#include "model/isect/equal_micro.h"
#include "model/isect/segment_intersection.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_ref_point.h"
#include "platform/owl/xmsg.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Angles are in degrees; the defaults give a whole circle.
DCircle Circle(VPt centre, double r, double start = 0, double end = 360) {
  DCircle c;
  c.centre = centre;
  c.radius = r;
  c.start = Angle(start, true);
  c.end = Angle(end, true);
  return c;
}

// rotation, start and end are in degrees; the range is measured from the ellipse's own axis.
DEllipse Ellipse(VPt centre, double a, double b, double rotation, double start = 0, double end = 360) {
  DEllipse e;
  e.centre = centre;
  e.a = a;
  e.b = b;
  e.rotation = Angle(rotation, true);
  e.start = Angle(start, true);
  e.end = Angle(end, true);
  return e;
}

// Values are cut to whole millionths before comparing: 1.0000001 and 1.0000009 both give 1000000,
// and ±9e-7 both give 0. The 2^32 case gives 4294967296 millionths, which would match 0 if the
// count were kept in 32 bits.
TEST(EqualMicroTest, ValuesAgreeToTheTruncatedMillionth) {
  struct Case {
    double a, b;
    bool equal;
  } cases[] = {
      {0.0, 0.0, true},
      {1e-7, 0.0, true},
      {-9e-7, 9e-7, true},  // both truncate to 0
      {1.0000001, 1.0000009, true},
      {1.000001, 1.000002, false},
      {4294.967296024552, 0.0, false},  // a multiple of 2^32 millionths
      {1e300, 1e300, true},
      {1e300, 1.0000001e300, false},
      {-1e20, 1e20, false},
  };
  for (const Case& c : cases) EXPECT_EQ(EqualMicro(c.a, c.b), c.equal) << c.a << " " << c.b;
}

// Codes add bits to 256, which means the carrying lines cross: 1 when the point lies on the first
// segment and 2 when on the second. So 259 is on both, 258 only on the second and 257 only on the
// first; 0 is parallel and 4096 collinear.
TEST(IntersectSegmentsTest, CodesAndPoints) {
  struct Case {
    const char* name;
    VPt p1, p2, p3, p4;
    bool slack;
    int code;
    VPt point;
  } cases[] = {
      {"crossing", VPt(0, 0), VPt(10, 0), VPt(5, -5), VPt(5, 5), false, 259, VPt(5, 0)},
      {"meeting at end points", VPt(0, 0), VPt(10, 0), VPt(10, 0), VPt(10, 5), false, 259, VPt(10, 0)},
      {"beyond the first", VPt(0, 0), VPt(10, 0), VPt(12, -1), VPt(12, 1), false, 258, VPt(12, 0)},
      {"beyond the second", VPt(0, 0), VPt(10, 0), VPt(5, 1), VPt(5, 2), false, 257, VPt(5, 0)},
      {"carriers only", VPt(0, 0), VPt(1, 0), VPt(5, 1), VPt(5, 2), false, 256, VPt(5, 0)},
      {"slack", VPt(0, 0), VPt(10, 0), VPt(10.0009, -1), VPt(10.0009, 1), true, 259, VPt(10.0009, 0)},
      {"no slack", VPt(0, 0), VPt(10, 0), VPt(10.0009, -1), VPt(10.0009, 1), false, 258, VPt(10.0009, 0)},
      {"parallel", VPt(0, 0), VPt(10, 0), VPt(0, 1), VPt(10, 1), false, 0, VPt()},
      {"collinear", VPt(0, 0), VPt(10, 0), VPt(20, 0), VPt(30, 0), false, 4096, VPt()},
  };
  for (const Case& c : cases) {
    // Pre-filled so the checks show that out is reset to the origin when there is no crossing.
    VPt out(9, 9);
    EXPECT_EQ(IntersectSegments(c.p1, c.p2, c.p3, c.p4, &out, c.slack), c.code) << c.name;
    EXPECT_NEAR(out.x, c.point.x, 1e-12) << c.name;
    EXPECT_NEAR(out.y, c.point.y, 1e-12) << c.name;
  }
  // Lines far from the origin keep their precision (no narrowing to float).
  DLine a(VPt(100000.001, 0), VPt(100000.001, 10)), b(VPt(0, 3), VPt(200000, 3));
  VPt out;
  // 100000.001 must come out exact, not rounded.
  EXPECT_EQ(IntersectLines(&a, &b, &out, false), 259);
  EXPECT_EQ(out.x, 100000.001);
  DCircle circle;
  out = VPt(5, 5);
  // A non-line argument gives code 0 and resets out.
  EXPECT_EQ(IntersectLines(&a, &circle, &out, false), 0);
  EXPECT_EQ(out, VPt());
}

TEST(ArcChordsTest, ChordCountsRingsAndBadAngles) {
  // A full circle is 72 chords of 5 degrees and closes, so vertex 72 repeats vertex 0.
  const ArcChords whole = ArcChords::Circle(VPt(1, 2), 10, 0, 2 * kPi);
  EXPECT_EQ(whole.Count(), 72);
  EXPECT_EQ(whole.Vertex(72), whole.Vertex(0));
  EXPECT_EQ(ArcChords::Circle(VPt(), 10, 1, 1).Count(), 0);
  EXPECT_EQ(ArcChords::Circle(VPt(), 10, 0, kPi / 2).Count(), 18);
  // 0.1 rad is about 5.7 degrees: one full 5-degree chord and one short one.
  EXPECT_EQ(ArcChords::Circle(VPt(), 10, 0, 0.1).Count(), 2);  // the last one shorter
  // 350 to 10 degrees wraps through zero: 20 degrees, 4 chords.
  EXPECT_EQ(ArcChords::Circle(VPt(), 10, 350 * kPi / 180, 10 * kPi / 180).Count(), 4);  // wraps once
  // Spans beyond a full turn give 72 chords; NaN or infinite angles give none.
  EXPECT_EQ(ArcChords::Circle(VPt(), 10, -1e9, 0).Count(), 72);
  EXPECT_EQ(ArcChords::Circle(VPt(), 10, 0, NAN).Count(), 0);
  EXPECT_EQ(ArcChords::Circle(VPt(), 10, -INFINITY, 1).Count(), 0);
  // An elliptic arc ending at 2 pi from 200 degrees covers 160 degrees,
  // not 520.
  const ArcChords tail = ArcChords::Ellipse(VPt(), 10, 10, 0, 200 * kPi / 180, 2 * kPi);
  // 160 / 5 = 32 chords, and the last vertex is back at (10, 0).
  EXPECT_EQ(tail.Count(), 32);
  EXPECT_NEAR(tail.Vertex(32).x, 10, 1e-12);
  EXPECT_NEAR(tail.Vertex(32).y, 0, 1e-12);
  const ArcChords ellipse = ArcChords::Ellipse(VPt(), 20, 10, 0.3, 0, 2 * kPi);
  EXPECT_EQ(ellipse.Count(), 72);
  EXPECT_EQ(ellipse.Vertex(72), ellipse.Vertex(0));

  DBlock block;
  // Each call appends its chords to the block: 72 for the full circle and 36 for the half ellipse.
  ApproximateArc(&block, VPt(), 10, 0, 2 * kPi);
  ApproximateEllipseArc(&block, VPt(), 20, 10, 0, 0, kPi);
  EXPECT_EQ(block.Count(), 72 + 36);
  EXPECT_TRUE(block.First()->IsLive());
}

struct LineArcCase {
  const char* name;
  DLine line;
  DCircle arc;
  int code;
};

TEST(IntersectLineConicTest, GoldenCases) {
  // 0x20F marks two crossings on both line and arc; the short line inside the circle keeps the
  // two-point nibble but yields 0x20A, and a single crossing yields 0x103.
  const LineArcCase cases[] = {
      {"through the centre, reaching across", DLine(VPt(-20, 0), VPt(20, 0)), Circle(VPt(), 10), 0x20F},
      {"through the centre, too short", DLine(VPt(-1, 0), VPt(1, 0)), Circle(VPt(), 10), 0x20A},
      {"missing", DLine(VPt(-20, 11), VPt(20, 11)), Circle(VPt(), 10), 0},
      {"through the ring's seam at 0 degrees and its vertex at 180", DLine(VPt(10, 0), VPt(-10, 0)), Circle(VPt(), 10), 0x20F},
      {"upper half only", DLine(VPt(-20, 5), VPt(20, 5)), Circle(VPt(), 10, 0, 180), 0x20F},
      {"lower half only: the chords are the arc's", DLine(VPt(-20, 5), VPt(20, 5)), Circle(VPt(), 10, 180, 360), 0},
      {"one crossing with a quarter", DLine(VPt(-20, 5), VPt(20, 5)), Circle(VPt(), 10, 0, 90), 0x103},
      {"empty arc", DLine(VPt(-20, 0), VPt(20, 0)), Circle(VPt(), 10, 30, 30), 0},
  };
  for (const LineArcCase& c : cases) {
    VPt p1, p2;
    EXPECT_EQ(IntersectLineConic(&c.line, &c.arc, &p1, &p2), c.code) << c.name;
  }
  // On the curve, not on the chord.
  DLine line(VPt(-20, 3), VPt(20, 3));
  DCircle circle = Circle(VPt(), 10);
  VPt p1, p2;
  ASSERT_EQ(IntersectLineConic(&line, &circle, &p1, &p2), 0x20F);
  // On y = 3 the circle of radius 10 gives x = ±sqrt(100 − 9) = ±sqrt(91), which a chord would
  // fall short of.
  EXPECT_NEAR(std::fabs(p1.x), std::sqrt(91.0), 1e-12);
  EXPECT_NEAR(std::fabs(p2.x), std::sqrt(91.0), 1e-12);
  EXPECT_NEAR(p1.x, -p2.x, 1e-12);

  // Up to 0.005 degrees past an arc's end still counts as on the arc.
  struct RangeCase {
    double start, end, at;
    bool in;
  } ranges[] = {{0, 90, 90.004, true}, {0, 90, 90.006, false}, {0, 90, -0.004, true},  {0, 90, 359.994, false},
                {350, 10, 5, true},    {350, 10, 345, false},   {350, 10, 10.004, true}, {0, 360, 200, true},
                {90, 90, 90, true},    {90, 90, 91, false}};
  // Includes a range wrapping through 0 (350 to 10) and an equal start and end, which holds only
  // its own angle.
  for (const RangeCase& r : ranges) {
    const DCircle arc = Circle(VPt(1, 1), 10, r.start, r.end);
    const VPt at(1 + 10 * std::cos(r.at * kPi / 180), 1 + 10 * std::sin(r.at * kPi / 180));
    EXPECT_EQ(ConicArc::Of(&arc).InRange(at), r.in) << r.start << " " << r.end << " " << r.at;
  }
  // An ellipse's range is measured from its own axis.
  const DEllipse turned = Ellipse(VPt(), 20, 10, 90, 0, 90);
  // Turned 90 degrees, the ellipse's axis points along +y, so its 0..90 range covers the quadrant
  // from +y to −x.
  EXPECT_TRUE(ConicArc::Of(&turned).InRange(VPt(-1, 1)));
  EXPECT_FALSE(ConicArc::Of(&turned).InRange(VPt(1, 1)));

  // A DRefPoint is neither kind of conic, so the call must raise xmsg with this text.
  DRefPoint notAnArc;
  try {
    IntersectLineConic(&line, &notAnArc, &p1, &p2);
    FAIL();
  } catch (const xmsg& e) {
    EXPECT_EQ(e.why(), "Fatal error: neither DCircle nor DEllipse.");
  }
}

// A line through a chord vertex is hit by both chords that meet there, at
// points a few ulps apart. Taken as two points, they would fill both slots
// and the real second crossing would be lost.
TEST(IntersectLineConicTest, HitsOfTwoChordsAtAVertexAreOnePoint) {
  const DCircle circle = Circle(VPt(0.1, 0.2), 10);
  const ArcChords chords = ArcChords::Circle(circle.centre, 10, 0, 2 * kPi);
  bool checked = false;
  // k runs from 1 to 29 so that both neighbours k − 1 and k + 1 are vertices; targets sweep 150 to
  // 300 degrees until one case qualifies.
  for (int k = 1; k < 30 && !checked; ++k) {
    for (double target = 150; target < 300 && !checked; target += 7.3) {
      const VPt v = chords.Vertex(k);
      const VPt aim(circle.centre.x + 10 * std::cos(target * kPi / 180), circle.centre.y + 10 * std::sin(target * kPi / 180));
      // The line starts at vertex v and ends as far beyond aim as aim is from v.
      const DLine line(v, v + (aim - v) + (aim - v));
      VPt before, after;
      const int c1 = IntersectSegments(chords.Vertex(k - 1), v, line.t1, line.t2, &before, false);
      const int c2 = IntersectSegments(v, chords.Vertex(k + 1), line.t1, line.t2, &after, false);
      // Only cases count where both chords meeting at v report the hit on themselves (bit 1) at
      // points that are not bit-identical.
      if (!(c1 & 1) || !(c2 & 1) || before == after) continue;
      // The exact comparison would have taken these as two points.
      ASSERT_LT(before.Distance(after), 1e-9);
      VPt p1, p2;
      const int code = IntersectLineConic(&line, &circle, &p1, &p2);
      EXPECT_EQ(code & 0xF00, 0x200);
      // Two points more than 1 apart: the near-duplicate pair at v was taken as one, and the
      // second is the far crossing near aim.
      EXPECT_GT(p1.Distance(p2), 1.0) << k << " " << target;
      checked = true;
    }
  }
  EXPECT_TRUE(checked) << "no vertex with two different hits found";
}

// An arc whose ends lie exactly on the other curve (as a join leaves it):
// its chords stand inside the curve and stop short of the crossings, which
// are found all the same, at the ends. One degree short of them there is
// no crossing.
TEST(IntersectionAtArcEndsTest, CrossingsAtTheEndsAreFoundAndNoneBeyond) {
  struct Case {
    const char* name;
    VPt centre1, centre2;
    double r1, r2;
  } cases[] = {
      {"equal circles side by side", VPt(100, 50), VPt(130, 50), 20, 20},
      {"a small one over a big one", VPt(0, 0), VPt(3, 11), 10, 4},
      {"far from the origin", VPt(5000.25, -3000.5), VPt(5012.75, -2991.5), 11, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DCircle whole = Circle(c.centre2, c.r2), first = Circle(c.centre1, c.r1);
    VPt p[4];
    // The whole circles cross twice; a0 and a1 are the angles of the crossings seen from the first
    // centre.
    ASSERT_EQ(IntersectConics(&whole, &first, &p[0], &p[1], &p[2], &p[3]), 0x20F);
    const double a0 = Angle::OfDirection(p[0], c.centre1).Degrees();
    const double a1 = Angle::OfDirection(p[1], c.centre1).Degrees();
    // The two pairs give the two complementary arcs of the first circle, each ending exactly on
    // the other circle.
    for (auto [from, to] : {std::pair{a0, a1}, std::pair{a1, a0}}) {
      const DCircle arc = Circle(c.centre1, c.r1, from, to);
      const auto at = [&](double degrees) {
        return VPt(c.centre1.x + c.r1 * std::cos(degrees * kPi / 180), c.centre1.y + c.r1 * std::sin(degrees * kPi / 180));
      };
      const VPt ends[2] = {at(from), at(to)};
      VPt q[4];
      EXPECT_EQ(IntersectConics(&whole, &arc, &q[0], &q[1], &q[2], &q[3]), 0x20F) << from << " " << to;
      EXPECT_LT(std::min(q[0].Distance(ends[0]), q[1].Distance(ends[0])), 1e-9);
      EXPECT_LT(std::min(q[0].Distance(ends[1]), q[1].Distance(ends[1])), 1e-9);
      EXPECT_EQ(IntersectConics(&arc, &whole, &q[0], &q[1], &q[2], &q[3]), 0x20F) << from << " " << to;
      const DCircle shorter = Circle(c.centre1, c.r1, from + 1, to - 1);
      // Trimming one degree off each end keeps the arc clear of the other circle, so nothing is
      // found.
      EXPECT_EQ(IntersectConics(&whole, &shorter, &q[0], &q[1], &q[2], &q[3]), 0) << from << " " << to;
    }
    // A line through both crossings meets each arc at its two ends.
    const DLine line(p[0] + (p[0] - p[1]), p[1] + (p[1] - p[0]));
    for (auto [from, to] : {std::pair{a0, a1}, std::pair{a1, a0}}) {
      const DCircle arc = Circle(c.centre1, c.r1, from, to);
      VPt q[2];
      EXPECT_EQ(IntersectLineConic(&line, &arc, &q[0], &q[1]), 0x20F) << from << " " << to;
      const DCircle shorter = Circle(c.centre1, c.r1, from + 1, to - 1);
      EXPECT_EQ(IntersectLineConic(&line, &shorter, &q[0], &q[1]), 0) << from << " " << to;
    }
  }
}

TEST(IntersectConicsTest, GoldenCases) {
  // Circles of radius 10 centred at 0 and 15 meet at x = 7.5, y = ±sqrt(100 − 56.25) = ±6.6144.
  DCircle a = Circle(VPt(), 10), b = Circle(VPt(15, 0), 10);
  VPt p[4];
  ASSERT_EQ(IntersectConics(&a, &b, &p[0], &p[1], &p[2], &p[3]), 0x20F);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(p[k].x, 7.5, 1e-9);
    EXPECT_NEAR(std::fabs(p[k].y), 6.614378277661477, 1e-9);
  }
  EXPECT_NEAR(p[0].y, -p[1].y, 1e-9);

  DCircle inner = Circle(VPt(), 5);
  EXPECT_EQ(IntersectConics(&a, &inner, &p[0], &p[1], &p[2], &p[3]), 0);  // concentric
  DCircle same = Circle(VPt(), 10, 30, 200);
  EXPECT_EQ(IntersectConics(&a, &same, &p[0], &p[1], &p[2], &p[3]), 0);  // one curve
  // A 20 by 10 ellipse and a 10 by 20 one turned by 90.0000001 degrees are nearly one curve, and
  // give 0 like the identical circles.
  DEllipse e1 = Ellipse(VPt(), 20, 10, 0), e2 = Ellipse(VPt(), 10, 20, 90.0000001);
  EXPECT_EQ(IntersectConics(&e1, &e2, &p[0], &p[1], &p[2], &p[3]), 0);
  DCircle far = Circle(VPt(100, 0), 10);
  EXPECT_EQ(IntersectConics(&a, &far, &p[0], &p[1], &p[2], &p[3]), 0);

  // An ellipse and a circle cross four times.
  DEllipse wide = Ellipse(VPt(), 20, 5, 0);
  DCircle round = Circle(VPt(), 10);
  const int code = IntersectConics(&wide, &round, &p[0], &p[1], &p[2], &p[3]);
  // 0x8FF marks four points; each must lie both on x²/400 + y²/25 = 1 and on the circle of radius
  // 10.
  EXPECT_EQ(code, 0x8FF);
  for (const VPt& q : p) {
    EXPECT_NEAR(q.x * q.x / 400 + q.y * q.y / 25, 1, 1e-12);
    EXPECT_NEAR(std::hypot(q.x, q.y), 10, 1e-9);
  }
  // Only the upper half of the circle: two of the four on the second.
  DCircle upper = Circle(VPt(), 10, 0, 180);
  const int half = IntersectConics(&wide, &upper, &p[0], &p[1], &p[2], &p[3]);
  EXPECT_EQ(half, 0x20F);  // the lower half has no chords
}

// How far p lies from the conic, to first order.
double OffCurve(const VPt& p, const VPt& centre, double a, double b, double rotation) {
  // d is turned by −rotation into the conic's frame, and the implicit value f is divided by the
  // length of its gradient.
  const double c = std::cos(rotation), s = std::sin(rotation);
  const VPt d = p - centre;
  const double x = d.x * c + d.y * s, y = -d.x * s + d.y * c;
  const double f = x * x / (a * a) + y * y / (b * b) - 1;
  const double g = std::hypot(2 * x / (a * a), 2 * y / (b * b));
  return std::fabs(f) / g;
}

TEST(IntersectionInvariantTest, RandomLinesThroughCirclesAndEllipses) {
  // A fixed seed makes the 400 trials the same on every run; even trials are circles, odd ones
  // ellipses.
  std::mt19937 random(20261214);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int trial = 0; trial < 400; ++trial) {
    const bool circle = trial % 2 == 0;
    const VPt centre(unit(random) * 2000 - 1000, unit(random) * 2000 - 1000);
    const double a = 1 + unit(random) * 200;
    const double b = circle ? a : 1 + unit(random) * 200;
    const double rotation = circle ? 0 : unit(random) * 2 * kPi;
    // The line in the conic's unit frame: distance d from the centre. The
    // chords stand within cos 2.5 degrees of the unit circle there.
    const bool inside = unit(random) < 0.6;
    const double d = inside ? unit(random) * 0.99 : 1.01 + unit(random);
    const double phi = unit(random) * 2 * kPi;
    auto world = [&](double u, double v) {
      const double x = a * u, y = b * v;
      return VPt(centre.x + x * std::cos(rotation) - y * std::sin(rotation),
                 centre.y + x * std::sin(rotation) + y * std::cos(rotation));
    };
    const VPt n(std::cos(phi), std::sin(phi));
    // In the unit frame the segment passes d from the centre along n and reaches 3 to either side,
    // far past the unit circle, so an inside line must cross twice.
    const DLine line(world(d * n.x + 3 * n.y, d * n.y - 3 * n.x), world(d * n.x - 3 * n.y, d * n.y + 3 * n.x));
    DCircle c = Circle(centre, a);
    DEllipse e = Ellipse(centre, a, b, rotation * 180 / kPi);
    const DObject* conic = circle ? static_cast<const DObject*>(&c) : &e;
    VPt p1, p2;
    const int code = IntersectLineConic(&line, conic, &p1, &p2);
    ASSERT_EQ(code, inside ? 0x20F : 0) << trial;
    for (const VPt& p : {p1, p2}) {
      if (!inside) break;
      EXPECT_LT(OffCurve(p, centre, a, b, rotation), 1e-9) << trial;
      const VPt v = line.t2 - line.t1;
      // Distance of p from the line: the cross product with the direction, divided by the
      // direction's length.
      EXPECT_LT(std::fabs(v.x * (p.y - line.t1.y) - v.y * (p.x - line.t1.x)) / std::hypot(v.x, v.y), 1e-9) << trial;
    }
    // A circle against a circle through its centre: both crossings on both
    // curves.
    if (!circle) continue;
    // Only circle trials reach here, so a equals b; equal radii with centres half a radius apart
    // cross twice.
    DCircle other = Circle(centre + VPt(std::max(a, b) * 0.5, 0), std::max(a, b));
    VPt q[4];
    const int pair = IntersectConics(conic, &other, &q[0], &q[1], &q[2], &q[3]);
    // The loop runs while the high nibble shifted by k is nonzero: nibble 2 allows k = 0 and 1,
    // and nibble 8 allows all four.
    for (int k = 0; k < 4 && ((pair & 0xF00) >> 8) >> k; ++k) {
      EXPECT_LT(OffCurve(q[k], centre, a, b, rotation), 1e-9) << trial << " " << k;
      EXPECT_LT(OffCurve(q[k], other.centre, other.radius, other.radius, 0), 1e-9) << trial << " " << k;
    }
  }
}

}  // namespace

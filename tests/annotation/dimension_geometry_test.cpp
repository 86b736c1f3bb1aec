// The geometry of linear and angular dimensions: dimension line, extension
// lines, mark directions and shapes, end points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "annotation/dimension/dimension_geometry.h"

using dimension::Compute;
using dimension::ComputeMark;
using dimension::Geometry;
using dimension::Mark;
using dimension::MarkUse;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-9;

VPt Polar(const VPt& from, double length, double degrees) {
  return {from.x + length * std::cos(degrees * kPi / 180), from.y + length * std::sin(degrees * kPi / 180)};
}

#define EXPECT_NEAR_PT(actual, expected, id)                 \
  do {                                                       \
    EXPECT_NEAR((actual).x, (expected).x, kTolerance) << id; \
    EXPECT_NEAR((actual).y, (expected).y, kTolerance) << id; \
  } while (0)

// A horizontal linear dimension 50 long at height 10 above its first
// measured point, open arrows of 5.
DimensionData Horizontal() {
  DimensionData d;
  d.refPoint = {100, 200};
  d.end1 = {0, 10};
  d.end2 = {50, 10};
  d.markKind = 0;
  d.markSize = 5;
  d.visibleMarks = 2;
  return d;
}

// A quarter arc of radius 10 from 0 to 90 degrees, marks of 2.
DimensionData QuarterArc() {
  DimensionData d;
  d.kind = 1;
  d.refPoint = {5, 5};
  d.end1 = {10, 0};
  d.end2 = {0, 10};
  d.markKind = 0;
  d.markSize = 2;
  return d;
}

}  // namespace

TEST(DimensionGeometry, LinearLineAndWings) {
  // Mark directions (degrees) of both marks when drawn and when boxed, and
  // where the dimension line starts and ends.
  const struct {
    const char* id;
    double x1, x2;
    double drawn1, drawn2, boxed1, boxed2;
    VPt s1, s2;
  } cases[] = {
      {"inside", 0, 0, 0, 180, 180, 360, {100, 210}, {150, 210}},
      {"first runs on", 2, 0, 180, 360, 360, 540, {98, 210}, {150, 210}},
      {"second runs on", 0, 3, 180, 360, 360, 540, {100, 210}, {153, 210}},
      {"second hidden", 0, -1, 0, 180, 180, 360, {100, 210}, {149, 210}},
  };
  for (const auto& c : cases) {
    DimensionData d = Horizontal();
    d.extension1 = c.x1;
    d.extension2 = c.x2;
    const Geometry g = Compute(d);
    EXPECT_FALSE(g.angular);
    EXPECT_NEAR_PT(g.lineStart, c.s1, c.id);
    EXPECT_NEAR_PT(g.lineEnd, c.s2, c.id);
    const double expected[2][2] = {{c.drawn1, c.drawn2}, {c.boxed1, c.boxed2}};
    for (int use = 0; use < 2; ++use) {
      for (int i = 0; i < 2; ++i) {
        const Mark mark = ComputeMark(d, g, i, use == 0 ? MarkUse::Drawing : MarkUse::Extents);
        EXPECT_EQ(mark.exists, i == 0 ? c.x1 >= 0 : c.x2 >= 0) << c.id;
        if (!mark.exists) continue;
        const double m = expected[use][i];
        EXPECT_NEAR(mark.direction * 180 / kPi, m, kTolerance) << c.id << " mark " << i;
        // Wings of length s at 5 degrees either side, W first for the
        // first mark and second for the second.
        const double turn = i == 0 ? 5 : -5;
        EXPECT_NEAR_PT(mark.a, Polar(mark.tip, 5, m + turn), c.id);
        EXPECT_NEAR_PT(mark.b, Polar(mark.tip, 5, m - turn), c.id);
      }
    }
  }
  // Inside, the drawn arrow at A1 opens towards A2.
  const DimensionData d = Horizontal();
  const Mark first = ComputeMark(d, Compute(d), 0, MarkUse::Drawing);
  EXPECT_NEAR_PT(first.a, (VPt{100 + 5 * std::cos(kPi / 36), 210 + 5 * std::sin(kPi / 36)}), "wing");
}

TEST(DimensionGeometry, VisibleMarksAndKinds) {
  const struct {
    unsigned char visible;
    unsigned char markKind;
    bool first, second;
  } cases[] = {
      {0, 0, true, false}, {1, 0, false, true}, {2, 1, true, true}, {3, 0, false, false},
      {2, 2, true, true},  {2, 3, true, true},  {2, 4, false, false},
  };
  for (const auto& c : cases) {
    DimensionData d = Horizontal();
    d.visibleMarks = c.visible;
    d.markKind = c.markKind;
    const Geometry g = Compute(d);
    EXPECT_EQ(ComputeMark(d, g, 0, MarkUse::Drawing).exists, c.first) << int(c.visible) << int(c.markKind);
    EXPECT_EQ(ComputeMark(d, g, 1, MarkUse::Drawing).exists, c.second) << int(c.visible) << int(c.markKind);
  }
  // A tick crosses its end at 45 degrees to the mark direction, 2s long;
  // a circle has the mark size as radius.
  DimensionData d = Horizontal();
  d.markKind = 2;
  Mark tick = ComputeMark(d, Compute(d), 0, MarkUse::Drawing);
  EXPECT_NEAR_PT(tick.a, Polar(tick.tip, 5, 45), "tick");
  EXPECT_NEAR_PT(tick.b, Polar(tick.tip, 5, -135), "tick");
  d.markKind = 3;
  EXPECT_EQ(ComputeMark(d, Compute(d), 1, MarkUse::Drawing).radius, 5);
  // Kind 3 is angular, any other unknown kind linear.
  d.kind = 3;
  EXPECT_TRUE(Compute(d).angular);
  d.kind = 7;
  EXPECT_FALSE(Compute(d).angular);
}

TEST(DimensionGeometry, ExtensionLines) {
  // The first end is at A1 = (100, 210); the extension lines run along the
  // direction of end1 (upwards), away from the reference point.
  const struct {
    const char* id;
    unsigned char type;
    double length;
    bool exists;
    double outerY, innerY;
  } cases[] = {
      {"to the object", 0, 10, true, 212, 200},
      {"short", 1, 10, true, 212, 208},
      {"object on the other side", 0, -10, true, 208, 220},
      // Mended: a short line on the other side mirrors the short line
      // instead of collapsing onto one point.
      {"short, other side", 1, -10, true, 208, 212},
      {"too short to exist", 0, 1e-6, false, 0, 0},
      {"negative, too short", 0, -1e-6, false, 0, 0},
  };
  for (const auto& c : cases) {
    DimensionData d = Horizontal();
    d.extLineType = c.type;
    d.extLineOverhang = 2;
    d.extLineLength1 = c.length;
    d.extLineLength2 = c.length;
    const Geometry g = Compute(d);
    for (int i = 0; i < 2; ++i) {
      const dimension::ExtensionLine& line = g.extensionLines[i];
      EXPECT_EQ(line.exists, c.exists) << c.id;
      if (!c.exists) continue;
      const double x = i == 0 ? 100 : 150;
      EXPECT_NEAR_PT(line.outer, (VPt{x, c.outerY}), c.id);
      EXPECT_NEAR_PT(line.inner, (VPt{x, c.innerY}), c.id);
    }
  }
}

TEST(DimensionGeometry, AngularQuarterArcWithChordArrows) {
  DimensionData d = QuarterArc();
  Geometry g = Compute(d);
  EXPECT_TRUE(g.angular);
  EXPECT_DOUBLE_EQ(g.radius, 10);
  EXPECT_DOUBLE_EQ(g.arcStart, 0);
  EXPECT_DOUBLE_EQ(g.arcEnd, kPi / 2);
  EXPECT_DOUBLE_EQ(dimension::ArcSweepDegrees(g), 90);
  EXPECT_NEAR_PT(g.lineStart, (VPt{15, 5}), "S1");
  EXPECT_NEAR_PT(g.lineEnd, (VPt{5, 15}), "S2");

  // Arrows turned by asin(s / 2r) = asin(0.1) towards the arc: the axis is
  // the chord of length s, its far end on the arc.
  const double beta = std::asin(0.1);
  const double expected[2] = {kPi / 2 + beta, kPi / 2 - kPi / 2 - beta};
  for (int i = 0; i < 2; ++i) {
    const Mark mark = ComputeMark(d, g, i, MarkUse::Extents);
    EXPECT_NEAR(mark.direction, expected[i], kTolerance) << i;
    const VPt axisEnd = Polar(mark.tip, 2, mark.direction * 180 / kPi);
    EXPECT_NEAR(axisEnd.Distance(d.refPoint), 10, kTolerance) << i;
  }
  // Run on by 2 at the first end: the arc starts 0.2 radians earlier and
  // both arrows turn outwards.
  d.extension1 = 2;
  g = Compute(d);
  EXPECT_DOUBLE_EQ(g.arcStart, -0.2);
  EXPECT_NEAR_PT(g.lineStart, (VPt{5 + 10 * std::cos(0.2), 5 - 10 * std::sin(0.2)}), "S1 run on");
  EXPECT_NEAR(ComputeMark(d, g, 0, MarkUse::Drawing).direction, -kPi / 2 - beta, kTolerance);
  EXPECT_NEAR(ComputeMark(d, g, 1, MarkUse::Drawing).direction, kPi + beta, kTolerance);
  // Ticks are not turned, nor are marks larger than the arc's diameter.
  d.markKind = 2;
  EXPECT_NEAR(ComputeMark(d, g, 0, MarkUse::Drawing).direction, -kPi / 2, kTolerance);
  d.markKind = 0;
  d.markSize = 25;
  EXPECT_NEAR(ComputeMark(d, g, 0, MarkUse::Drawing).direction, -kPi / 2, kTolerance);
}

TEST(DimensionGeometry, AngularExtensionLinesAreRadial) {
  DimensionData d = QuarterArc();
  d.extLineOverhang = 1;
  d.extLineLength1 = 4;
  d.extLineLength2 = 4;
  const Geometry g = Compute(d);
  EXPECT_NEAR_PT(g.extensionLines[0].outer, (VPt{16, 5}), "first outer");
  EXPECT_NEAR_PT(g.extensionLines[0].inner, (VPt{11, 5}), "first inner");
  EXPECT_NEAR_PT(g.extensionLines[1].outer, (VPt{5, 16}), "second outer");
  EXPECT_NEAR_PT(g.extensionLines[1].inner, (VPt{5, 11}), "second inner");
}

// Mended: radius 0 with an extension gave NaN points that snapping offered.
TEST(DimensionGeometry, ZeroRadiusArcStaysFinite) {
  DimensionData d = QuarterArc();
  d.end1 = {0, 0};
  d.extension1 = 3;
  d.extension2 = 1;
  d.extLineLength1 = 2;
  const Geometry g = Compute(d);
  EXPECT_EQ(g.radius, 0);
  EXPECT_TRUE(std::isfinite(g.arcStart));
  EXPECT_TRUE(std::isfinite(g.arcEnd));
  EXPECT_NEAR_PT(g.lineStart, d.refPoint, "S1");
  for (int i = 0; i < 2; ++i) {
    const Mark mark = ComputeMark(d, g, i, MarkUse::Drawing);
    EXPECT_TRUE(std::isfinite(mark.a.x) && std::isfinite(mark.b.y)) << i;
  }
  const VPt snapped = dimension::NearestEndPoint(g, {100, 100});
  EXPECT_TRUE(std::isfinite(snapped.x) && std::isfinite(snapped.y));
}

TEST(DimensionGeometry, EndPointsInOrderEarlierWinsTiesFiniteOnly) {
  DimensionData d = Horizontal();
  d.extLineOverhang = 2;
  d.extLineLength1 = 10;
  const Geometry g = Compute(d);
  const struct {
    VPt given;
    VPt expected;
  } cases[] = {
      {{99, 210}, {100, 210}},   // S1
      {{160, 209}, {150, 210}},  // S2
      {{100, 213}, {100, 212}},  // O1
      {{101, 199}, {100, 200}},  // I1
      {{125, 210}, {100, 210}},  // S1 and S2 equally near: S1
  };
  for (const auto& c : cases) EXPECT_NEAR_PT(dimension::NearestEndPoint(g, c.given), c.expected, c.given.x);
  // Without the second extension line its ends are no candidates.
  EXPECT_NEAR_PT(dimension::NearestEndPoint(g, {150, 200}), (VPt{150, 210}), "no second line");

  Geometry broken = g;
  broken.lineStart = {NAN, 0};
  EXPECT_NEAR_PT(dimension::NearestEndPoint(broken, {99, 210}), (VPt{100, 212}), "skips NaN");
}

TEST(DimensionGeometry, ArcSweep) {
  Geometry g;
  const struct {
    double start, end, sweep;
  } cases[] = {{0, kPi / 2, 90}, {-0.5, -0.5, 0}, {kPi, 0, 180}, {0, 2 * kPi, 360}, {1, 1 + 1e-9, 1e-9 * 180 / kPi}};
  for (const auto& c : cases) {
    g.arcStart = c.start;
    g.arcEnd = c.end;
    EXPECT_NEAR(dimension::ArcSweepDegrees(g), c.sweep, 1e-9) << c.start << " " << c.end;
  }
}

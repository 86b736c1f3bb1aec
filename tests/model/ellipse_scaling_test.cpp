/*
 * Checks the ellipse-arc helpers against plain geometry. Scaling an arc by separate x and y
 * factors must give the image of the arc. Folding and normalising the rotation must move the
 * semi-axes and the arc's ends with it. Scaling along x alone must give the principal axes of the
 * image. An arc here is semi-axes a and b, the a-axis turned by rotation, and start and end as
 * polar angles from the a-axis, all in degrees. The local helpers rebuild points and the ellipse's
 * equation independently of the code under test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/conic/ellipse_scaling.h"

namespace {

struct EllipseArc {
  double a, b, rotation, start, end;  // degrees
};

double ToRadians(double degrees) { return degrees * std::numbers::pi / 180; }

// The point of the ellipse in the direction of the polar angle (degrees,
// from the a-axis), relative to the centre.
void PolarPoint(const EllipseArc& e, double polar, double* x, double* y) {
  const double c = std::cos(ToRadians(polar)), s = std::sin(ToRadians(polar));
  // The radius along direction (c, s) solves (r·c/a)² + (r·s/b)² = 1. For a = 2, b = 1 it is 2 at
  // polar 0 and 1 at polar 90.
  const double r = 1 / std::hypot(c / e.a, s / e.b);
  *x = r * std::cos(ToRadians(e.rotation + polar));
  *y = r * std::sin(ToRadians(e.rotation + polar));
}

// Value of the ellipse's equation at (x, y): 1 on the ellipse.
double EquationAt(const EllipseArc& e, double x, double y) {
  const double c = std::cos(ToRadians(e.rotation)), s = std::sin(ToRadians(e.rotation));
  // Turns (x, y) back by the rotation into the ellipse's own axes before the equation is applied.
  const double u = x * c + y * s, v = -x * s + y * c;
  return (u / e.a) * (u / e.a) + (v / e.b) * (v / e.b);
}

// Polar angle of (x, y) from the ellipse's a-axis, in [0, 360).
double PolarOf(const EllipseArc& e, double x, double y) {
  double d = std::atan2(y, x) * 180 / std::numbers::pi - e.rotation;
  // fmod keeps the sign of its first argument, so a negative result is lifted into [0, 360) on the
  // next line.
  d = std::fmod(d, 360);
  return d < 0 ? d + 360 : d;
}

bool InArc(double angle, double start, double end) {
  // Adding 720 keeps ends down to -720 positive for fmod. When start lies past end, the arc runs
  // through 0 and the angle may lie on either side of it.
  start = std::fmod(start + 720, 360);
  end = std::fmod(end + 720, 360);
  return start < end ? start <= angle && angle <= end : angle >= start || angle <= end;
}

EllipseArc Scaled(EllipseArc e, double sx, double sy) {
  Angle rotation(e.rotation, true), start(e.start, true), end(e.end, true);
  // ScaleEllipse changes all five values in place through the pointers.
  ScaleEllipse(&e.a, &e.b, &rotation, &start, &end, sx, sy);
  return {e.a, e.b, rotation.Degrees(), start.Degrees(), end.Degrees()};
}

}  // namespace

// The scaled arc is the image of the arc: its end points are the images of
// the end points, its middle the image of the middle, its conic the image
// of the conic.
TEST(ScaleEllipse, ResultIsTheImageOfTheArc) {
  const struct {
    const char* id;
    EllipseArc before;
    double sx, sy;
  } cases[] = {
      {"unturned", {2, 1, 0, 0, 90}, 3, 2},
      {"unturned quarter ends", {2, 1, 0, 90, 270}, 2, 3},
      {"unturned three quarters to quarter", {2, 1, 0, 270, 90}, 0.5, 2},
      {"unturned across the a-axis", {2, 1, 0, 300, 60}, 2, 0.5},
      {"turned 30", {2, 1, 30, 10, 100}, 2, 1},
      {"turned 30, ends on the quarters", {2, 1, 30, 60, 240}, 2, 0.5},
      {"turned 30, ends on the other quarters", {2, 1, 30, 240, 60}, 0.5, 3},
      {"turned 120 across the a-axis", {3, 1, 120, 200, 20}, 0.5, 2},
      {"turned 300", {3, 1, 300, 45, 135}, 1.5, 1},
      {"turned circle, y only", {1, 1, 30, 10, 80}, 1, 2},
      {"turned circle, x only", {1, 1, 30, 10, 80}, 2, 1},
      {"turned 90", {2, 1, 90, 0, 180}, 1, 3},
  };
  for (const auto& c : cases) {
    const EllipseArc after = Scaled(c.before, c.sx, c.sy);
    // Span is the sweep from start to end modulo a turn. For start 300 and end 60 it is (60 - 300
    // + 360) mod 360 = 120, which puts the middle at polar 360, on the a-axis.
    const double span = std::fmod(c.before.end - c.before.start + 360, 360);
    const double polars[] = {c.before.start, c.before.start + span / 2, c.before.end};
    double image[3][2];
    for (int i = 0; i < 3; ++i) {
      PolarPoint(c.before, polars[i], &image[i][0], &image[i][1]);
      image[i][0] *= c.sx;
      image[i][1] *= c.sy;
      EXPECT_NEAR(EquationAt(after, image[i][0], image[i][1]), 1.0, 1e-9) << c.id << " point " << i;
    }
    double x, y;
    // The new ends, read as polar angles on the new ellipse, must land on the images of the old
    // ends.
    PolarPoint(after, after.start, &x, &y);
    EXPECT_NEAR(x, image[0][0], 1e-9) << c.id;
    EXPECT_NEAR(y, image[0][1], 1e-9) << c.id;
    PolarPoint(after, after.end, &x, &y);
    EXPECT_NEAR(x, image[2][0], 1e-9) << c.id;
    EXPECT_NEAR(y, image[2][1], 1e-9) << c.id;
    // Only the middle point tells the arc apart from its complement, which has the same two ends.
    EXPECT_TRUE(InArc(PolarOf(after, image[1][0], image[1][1]), after.start, after.end)) << c.id;
    // The scaled rotation must lie within the first quarter turn.
    EXPECT_GE(after.rotation, 0) << c.id;
    EXPECT_LE(after.rotation, 90) << c.id;
  }
}

TEST(ScaleEllipse, WholeArcsStayWhole) {
  const struct {
    const char* id;
    EllipseArc before;
    double sx, sy;
  } cases[] = {
      {"unturned", {2, 1, 0, 0, 360}, 2, 3},       {"turned 30", {2, 1, 30, 0, 360}, 2, 0.5},
      {"turned 120", {2, 1, 120, 0, 360}, 2, 2},   {"turned 250", {2, 1, 250, 0, 360}, 1, 3},
      {"turned circle", {1, 1, 30, 0, 360}, 1, 2},
  };
  for (const auto& c : cases) {
    const EllipseArc after = Scaled(c.before, c.sx, c.sy);
    // Whole arcs must come back with exactly 0 and 360, checked by equality.
    EXPECT_EQ(after.start, 0) << c.id;
    EXPECT_EQ(after.end, 360) << c.id;
    for (double polar = 0; polar < 360; polar += 45) {
      double x, y;
      PolarPoint(c.before, polar, &x, &y);
      EXPECT_NEAR(EquationAt(after, x * c.sx, y * c.sy), 1.0, 1e-9) << c.id << " at " << polar;
    }
  }
}

TEST(ScaleEllipse, UniformAndUnitFactors) {
  // The same factor on both axes keeps the shape, the rotation and the ends.
  const EllipseArc uniform = Scaled({2, 1, 30, 10, 100}, 3, 3);
  EXPECT_NEAR(uniform.a, 6, 1e-12);
  EXPECT_NEAR(uniform.b, 3, 1e-12);
  EXPECT_NEAR(uniform.rotation, 30, 1e-12);
  EXPECT_NEAR(uniform.start, 10, 1e-12);
  EXPECT_NEAR(uniform.end, 100, 1e-12);

  // Factors of exactly 1 touch nothing, not even an unusual rotation.
  const EllipseArc same = Scaled({2, 1, 400, -20, 500}, 1, 1);
  EXPECT_EQ(same.a, 2);
  EXPECT_EQ(same.rotation, 400);
  EXPECT_EQ(same.start, -20);
  EXPECT_EQ(same.end, 500);

  // An empty arc stays empty.
  const EllipseArc empty = Scaled({2, 1, 0, 40, 40}, 2, 3);
  EXPECT_EQ(empty.start, 40);
  EXPECT_EQ(empty.end, 40);

  // Unturned, the factors multiply the semi-axes with their signs.
  const EllipseArc mirrored = Scaled({2, 1, 0, 0, 90}, -1, 2);
  EXPECT_EQ(mirrored.a, -2);
  EXPECT_EQ(mirrored.b, 2);
}

TEST(FoldEllipseRotation, TurnsAxesByQuarters) {
  const struct {
    const char* id;
    EllipseArc before, after;
  } cases[] = {
      {"within the first quarter", {2, 1, 30, 10, 50}, {2, 1, 30, 10, 50}},
      {"exactly 90 stays", {2, 1, 90, 10, 50}, {2, 1, 90, 10, 50}},
      {"second quarter", {2, 1, 120, 10, 50}, {1, 2, 30, 100, 140}},
      {"third quarter", {2, 1, 200, 10, 50}, {2, 1, 20, 190, 230}},
      {"exactly 270", {2, 1, 270, 10, 50}, {2, 1, 90, 190, 230}},
      {"fourth quarter", {2, 1, 300, 10, 50}, {1, 2, 30, 280, 320}},
      {"negative", {2, 1, -60, 100, 200}, {1, 2, 30, 10, 110}},
      {"beyond a turn", {2, 1, 380, 10, 50}, {2, 1, 20, 10, 50}},
      {"ends wrap", {2, 1, 150, 300, 200}, {1, 2, 60, 30, 290}},
      {"whole, second quarter", {2, 1, 120, 0, 360}, {1, 2, 30, 0, 360}},
      {"whole, fourth quarter", {2, 1, 350, 0, 360}, {1, 2, 80, 0, 360}},
      {"empty", {2, 1, 200, 70, 70}, {2, 1, 20, 250, 250}},
  };
  // The ends gain what the rotation loses, modulo 360, so the arc keeps its points, and an odd
  // number of quarters swaps a and b. For example, 120 becomes 30 with ends +90 and a swap, 300
  // becomes 30 with ends +270, and -60 becomes 30 with ends -90. Exactly 90 stays, and 270 becomes
  // 90 rather than 0. A whole 0 to 360 arc keeps its ends, while an empty arc at 70 moves to 250
  // and stays empty.
  for (const auto& c : cases) {
    EllipseArc e = c.before;
    Angle rotation(e.rotation, true), start(e.start, true), end(e.end, true);
    FoldEllipseRotation(&e.a, &e.b, &rotation, &start, &end);
    EXPECT_EQ(e.a, c.after.a) << c.id;
    EXPECT_EQ(e.b, c.after.b) << c.id;
    // The semi-axes are only swapped, so they compare exactly, while the angles allow rounding.
    EXPECT_NEAR(rotation.Degrees(), c.after.rotation, 1e-12) << c.id;
    EXPECT_NEAR(start.Degrees(), c.after.start, 1e-12) << c.id;
    EXPECT_NEAR(end.Degrees(), c.after.end, 1e-12) << c.id;
  }
}

TEST(ScaleEllipseAlongX, PrincipalAxesOfTheImage) {
  const struct {
    const char* id;
    double a, b, rotation, k, along, across, newRotation;
  } cases[] = {
      {"unit factor", 2, 1, 30, 1, 2, 1, 30},
      {"unturned", 2, 1, 0, 3, 6, 1, 0},
      {"unturned, b grows past a", 2, 1, 0, 0.25, 1, 0.5, 90},
      {"quarter turn", 2, 1, 90, 3, 3, 2, 0},
      {"circle, unit factor", 1, 1, 30, 1, 1, 1, 30},
      {"circle, turned", 1, 1, 30, 2, 2, 1, 0},
      {"flattened to a segment", 2, 1, 0, 0, 1, 0, 90},
  };
  // along is the semi-axis in the direction of the new rotation and across is the other one. For
  // 2, 1 unturned with k = 0.25, the x semi-axis is 0.5 and the y semi-axis is 1, so along is 1 at
  // 90 degrees. At k = 0 the ellipse flattens to the y segment of half-length 1, with across 0.
  for (const auto& c : cases) {
    double along = 0, across = 0;
    Angle rotation;
    ScaleEllipseAlongX(c.a, c.b, Angle(c.rotation, true), c.k, &along, &across, &rotation);
    EXPECT_NEAR(along, c.along, 1e-12) << c.id;
    EXPECT_NEAR(across, c.across, 1e-12) << c.id;
    EXPECT_NEAR(rotation.Degrees(), c.newRotation, 1e-12) << c.id;
  }
}

TEST(ScaleEllipseAlongX, ImageOfATurnedEllipse) {
  const double a = 3, b = 1, k = 0.5;
  const EllipseArc before{a, b, 40, 0, 360};
  double along, across;
  Angle rotation;
  // Only x is scaled, so each old point (x, y) maps to (k·x, y), which must lie on the result at
  // twelve polar angles.
  ScaleEllipseAlongX(a, b, Angle(40, true), k, &along, &across, &rotation);
  const EllipseArc after{along, across, rotation.Degrees(), 0, 360};
  for (double polar = 0; polar < 360; polar += 30) {
    double x, y;
    PolarPoint(before, polar, &x, &y);
    EXPECT_NEAR(EquationAt(after, k * x, y), 1.0, 1e-12) << polar;
  }
}

TEST(NormalizeEllipseAngles, RotationWithinAHalfTurn) {
  const struct {
    const char* id;
    EllipseArc before, after;
  } cases[] = {
      {"within", {2, 1, 100, 10, 50}, {2, 1, 100, 10, 50}},
      {"beyond a half turn", {2, 1, 200, 10, 50}, {2, 1, 20, 190, 230}},
      {"whole beyond a half turn", {2, 1, 200, 0, 360}, {2, 1, 20, 0, 360}},
      {"negative", {2, 1, -30, 300, 400}, {2, 1, 150, 120, 220}},
      {"ends beyond a turn", {2, 1, 0, -30, 400}, {2, 1, 0, 330, 40}},
  };
  // The rotation is brought within a half turn and the ends gain what it loses. 200 becomes 20
  // with ends +180. -30 becomes 150 with ends -180, so 300 and 400 give 120 and 220. Ends are also
  // reduced into a turn, so -30 and 400 give 330 and 40, yet a whole 0 to 360 arc keeps its 360.
  for (const auto& c : cases) {
    Angle rotation(c.before.rotation, true), start(c.before.start, true), end(c.before.end, true);
    NormalizeEllipseAngles(&rotation, &start, &end);
    EXPECT_NEAR(rotation.Degrees(), c.after.rotation, 1e-12) << c.id;
    EXPECT_NEAR(start.Degrees(), c.after.start, 1e-12) << c.id;
    EXPECT_NEAR(end.Degrees(), c.after.end, 1e-12) << c.id;
  }
}

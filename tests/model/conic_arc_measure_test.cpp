#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/conic/conic_arc_measure.h"

namespace {

double Rad(double degrees) { return degrees * std::numbers::pi / 180; }

// Polar angle (degrees) of the ellipse point with parametric angle t.
double PolarOfParametric(double a, double b, double tDegrees) {
  return std::atan2(b * std::sin(Rad(tDegrees)), a * std::cos(Rad(tDegrees))) * 180 / std::numbers::pi;
}

// The point of the unturned ellipse (a, b) at the polar angle.
VPt EllipsePoint(double a, double b, double polar) {
  const double c = std::cos(Rad(polar)), s = std::sin(Rad(polar));
  const double r = 1 / std::hypot(c / a, s / b);
  return VPt(r * c, r * s);
}

VirtCoordSystem ArcFrame(VPt centre, double a, double b, double rotation) {
  VirtCoordSystem frame;
  frame.offset = centre;
  frame.scaleX = a;
  frame.scaleY = b;
  frame.SetRotation(Angle(rotation, true));
  return frame;
}

VirtCoordSystem RotatedSystem(double rotation, double sx, double sy, VPt origin = VPt(), VPt offset = VPt()) {
  VirtCoordSystem system;
  system.SetRotation(Angle(rotation, true));
  system.scaleX = sx;
  system.scaleY = sy;
  system.origin = origin;
  system.offset = offset;
  return system;
}

// A system whose linear map has the rows (xx, xy) and (yx, yy): sheared
// unless the map keeps right angles.
VirtCoordSystem Sheared(double xx, double xy, double yx, double yy, VPt origin = VPt(), VPt offset = VPt()) {
  VirtCoordSystem system;
  system.SetLinear(xx, xy, yx, yy);
  system.origin = origin;
  system.offset = offset;
  return system;
}

struct ArcCase {
  const char* id;
  VPt centre;
  double a, b, rotation, start, end;  // degrees; start and end polar
  VirtCoordSystem system;
};

// Points of the arc mapped through the system, found independently of the
// code under test: from the polar range to the parametric one by atan2.
std::vector<VPt> SampleArc(const ArcCase& c, int count) {
  const bool whole = c.start == 0 && c.end == 360;
  double t1 = std::atan2(std::sin(Rad(c.start)) / c.b, std::cos(Rad(c.start)) / c.a);
  double t2 = std::atan2(std::sin(Rad(c.end)) / c.b, std::cos(Rad(c.end)) / c.a);
  if (t2 <= t1) t2 += 2 * std::numbers::pi;
  if (whole) t2 = t1 + 2 * std::numbers::pi;
  std::vector<VPt> points;
  const double cr = std::cos(Rad(c.rotation)), sr = std::sin(Rad(c.rotation));
  for (int i = 0; i <= count; ++i) {
    const double t = t1 + (t2 - t1) * i / count;
    const double x = c.a * std::cos(t), y = c.b * std::sin(t);
    points.push_back(c.system.Transform(c.centre + VPt(x * cr - y * sr, x * sr + y * cr)));
  }
  return points;
}

const ArcCase kArcs[] = {
    {"circle quarter", {1, 2}, 5, 5, 0, 0, 90, RotatedSystem(0, 1, 1)},
    {"circle across the axis", {0, 0}, 5, 5, 0, 300, 60, RotatedSystem(0, 1, 1)},
    {"whole ellipse turned", {3, -1}, 2, 1, 30, 0, 360, RotatedSystem(0, 1, 1)},
    {"turned ellipse arc", {0, 0}, 2, 1, 30, PolarOfParametric(2, 1, 30), 90, RotatedSystem(0, 1, 1)},
    {"turned ellipse across the axis", {0, 0}, 3, 1, 50, 280, 100, RotatedSystem(0, 1, 1)},
    {"ellipse arc past the half", {0, 0}, 3, 1, 120, 100, 260, RotatedSystem(0, 1, 1)},
    {"small ellipse arc across the axis", {2, 2}, 3, 1, 0, 30, 10, RotatedSystem(0, 1, 1)},
    {"scaled and turned system", {1, 1}, 3, 1, 20, 40, 200, RotatedSystem(35, 2, 0.5, VPt(1, 0), VPt(10, 10))},
    {"unequal scales, unturned", {0, 0}, 3, 1, 0, 60, 300, RotatedSystem(0, 2, 2)},
    {"mirrored in x", {2, 1}, 3, 1, 30, 20, 140, RotatedSystem(0, -1, 1, VPt(0.5, 0))},
    {"mirrored in y, turned", {2, 1}, 3, 1, 30, 200, 330, RotatedSystem(15, 1.5, -1, VPt(0, 0.5))},
    {"mirrored in both", {2, 1}, 3, 1, 70, 330, 40, RotatedSystem(0, -2, -2)},
    {"whole, mirrored", {2, 1}, 3, 1, 70, 0, 360, RotatedSystem(0, -1, 1)},
    {"circle arc, sheared", {1, 2}, 4, 4, 0, 30, 250, Sheared(2, 0.5, 0.3, 1, VPt(1, 1), VPt(5, -5))},
    {"whole circle, sheared", {-1, 2}, 2, 2, 0, 0, 360, Sheared(1.7, -1, 0.5, 0.4)},
    {"turned ellipse across the axis, sheared", {0, 3}, 3, 1, 50, 280, 100, Sheared(1, 2, 0, 1, VPt(0, 1))},
    {"ellipse arc, sheared and mirrored", {2, 1}, 3, 1, 30, 20, 200, Sheared(1.7, 0.5, 1, -0.8, VPt(), VPt(3, 0))},
};

}  // namespace

// The box holds every point of the arc and touches its extremes.
TEST(ConicArcBoundingRect, HoldsTheWholeArcTightly) {
  for (const auto& c : kArcs) {
    const double width = 0.2;
    const VirtCoordSystem frame = ArcFrame(c.centre, c.a, c.b, c.rotation);
    BoundingBox box;
    ConicArcBoundingRect(c.system, &box, &frame, Angle(c.start, true), Angle(c.end, true), width);
    const std::vector<VPt> points = SampleArc(c, 20000);
    BoundingBox extremes(points.front(), points.front());
    for (const VPt& p : points) extremes |= BoundingBox(p, p);
    const double h = width / 2, tolerance = 1e-6;
    EXPECT_NEAR(box.min.x, extremes.min.x - h, tolerance) << c.id;
    EXPECT_NEAR(box.min.y, extremes.min.y - h, tolerance) << c.id;
    EXPECT_NEAR(box.max.x, extremes.max.x + h, tolerance) << c.id;
    EXPECT_NEAR(box.max.y, extremes.max.y + h, tolerance) << c.id;
  }
}

TEST(ConicArcBoundingRect, TurnedEllipseKeepsItsTopWithinTheArc) {
  // a = 2, b = 1 turned 30 degrees, parametric 30..90: the topmost point of
  // the whole ellipse (height sqrt(1.75)) lies on the arc.
  const VirtCoordSystem frame = ArcFrame(VPt(), 2, 1, 30);
  BoundingBox box;
  ConicArcBoundingRect(VirtCoordSystem(), &box, &frame, Angle(PolarOfParametric(2, 1, 30), true), Angle(90, true), 0);
  EXPECT_NEAR(box.max.y, std::sqrt(1.75), 1e-12);
}

// Every point of the arc is at distance 0; nothing is left out near the ends
// of a turned elliptic arc.
TEST(ConicArcDistance, PointsOfTheArcAreOnIt) {
  for (const auto& c : kArcs) {
    const VirtCoordSystem frame = ArcFrame(c.centre, c.a, c.b, c.rotation);
    const std::vector<VPt> points = SampleArc(c, 400);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
      const double d = ConicArcDistance(c.system, points[i], &frame, Angle(c.start, true), Angle(c.end, true), 0, 0, 0);
      EXPECT_NEAR(d, 0, 1e-9) << c.id << " sample " << i;
    }
  }
}

TEST(ConicArcDistance, BodyEndsAndStyledLines) {
  const VirtCoordSystem circle = ArcFrame(VPt(), 5, 5, 0);
  const VirtCoordSystem ellipse = ArcFrame(VPt(), 2, 1, 0);
  const struct {
    const char* id;
    const VirtCoordSystem* frame;
    double start, end;
    char cutOut, chord;
    double width;
    VPt q;
    double distance;
  } cases[] = {
      {"outside along the ray", &circle, 0, 90, 0, 0, 1, {8 / std::sqrt(2.0), 8 / std::sqrt(2.0)}, 3},
      {"inside along the ray", &circle, 0, 90, 0, 0, 1, {1, 1}, 5 - std::sqrt(2.0)},
      {"on the start's ray, out of reach", &circle, 0, 90, 0, 0, 1, {0, 1}, 3.5},
      {"centre, range across its direction", &ellipse, 300, 60, 0, 0, 1, {0, 0}, 1},
      {"beyond the end, less half the width", &circle, 0, 90, 0, 0, 1, {-3, 4}, std::sqrt(10.0) - 0.5},
      {"beside the start line unstyled", &circle, 0, 90, 0, 0, 0.4, {2, -1}, std::sqrt(10.0) - 0.2},
      {"beside the start line", &circle, 0, 90, kCutOutStartLine, 0, 0.4, {2, -1}, 0.8},
      {"end line only, nearest at the centre", &circle, 0, 90, kCutOutEndLine, 0, 0.4, {2, -1}, std::sqrt(5.0) - 0.2},
      {"beside the end line", &circle, 0, 90, kCutOutEndLine, 0, 0.4, {-1, 2}, 0.8},
      {"both lines", &circle, 0, 90, kCutOutStartLine | kCutOutEndLine, 0, 0.4, {-1, 2}, 0.8},
      {"on the chord", &circle, 0, 90, 0, 1, 0.4, {2.5, 2.5}, -0.2},
      {"chord unstyled", &circle, 0, 90, 0, 0, 0.4, {2.5, 2.5}, 5 - 2.5 * std::sqrt(2.0)},
      {"ellipse inside its range", &ellipse, 10, 100, 0, 0, 0, {0, 2}, 1},
      // Polar 35 lies in 30..90 though its parametric angle is beyond 30.
      {"ellipse just inside the start", &ellipse, 30, 90, 0, 0, 0, EllipsePoint(2, 1, 35), 0},
  };
  for (const auto& c : cases) {
    const double d = ConicArcDistance(VirtCoordSystem(), c.q, c.frame, Angle(c.start, true), Angle(c.end, true),
                                      c.cutOut, c.chord, c.width);
    EXPECT_NEAR(d, c.distance, 1e-12) << c.id;
  }
}

// Mirrored, the start line stays at the image of the start point.
TEST(ConicArcDistance, MirroredCutOutLineStaysAtItsEnd) {
  const VirtCoordSystem frame = ArcFrame(VPt(), 5, 5, 0);
  const VirtCoordSystem mirror = RotatedSystem(0, -1, 1);
  const auto distance = [&](VPt q) {
    return ConicArcDistance(mirror, q, &frame, Angle(0, true), Angle(90, true), kCutOutStartLine, 0, 0);
  };
  EXPECT_NEAR(distance(VPt(-2.5, 0)), 0, 1e-12);   // on the image of the start line
  EXPECT_NEAR(distance(VPt(0, 2.5)), 2.5, 1e-12);  // no line to the end
}

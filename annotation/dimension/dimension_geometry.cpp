#include "annotation/dimension/dimension_geometry.h"

#include <cmath>
#include <numbers>

#include "model/angle.h"

namespace dimension {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;

VPt Dir(double radians) { return {std::cos(radians), std::sin(radians)}; }
VPt operator*(double f, const VPt& v) { return {f * v.x, f * v.y}; }

// Counter-clockwise turn of v by radians.
VPt Rotated(const VPt& v, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The angle an extension of the arc adds, radians; 0 without a radius,
// where the quotient would be infinite or NaN.
double ArcRunOn(double extension, double radius) {
  return extension != 0 && radius != 0 ? extension / radius : 0;
}

// Extension line i along direction dir (radians) from the end a. The
// overhang goes to the side away from the object, which a negative length
// puts on the other side; a short line's inner part mirrors its overhang.
ExtensionLine ExtensionAt(const DimensionData& d, const VPt& a, double length, double dir) {
  ExtensionLine line;
  line.exists = std::fabs(length) > MinExtLineLength;
  if (!line.exists) return line;
  const double overhang = length >= 0 ? d.extLineOverhang : -d.extLineOverhang;
  const double inner = d.extLineType != 0 ? overhang : length;
  line.outer = a + overhang * Dir(dir);
  line.inner = a - inner * Dir(dir);
  return line;
}

bool IsFinite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

Geometry Compute(const DimensionData& d) {
  Geometry g;
  g.angular = IsAngular(d);
  const VPt& r = d.refPoint;
  g.ends = {r + d.end1, r + d.end2};
  if (!g.angular) {
    const VPt along = Dir(Angle::OfDirection(d.end2, d.end1).Radians());
    g.lineStart = g.ends[0] - d.extension1 * along;
    g.lineEnd = g.ends[1] + d.extension2 * along;
    const double e = Angle::OfVector(d.end1).Radians();
    g.extensionLines = {ExtensionAt(d, g.ends[0], d.extLineLength1, e),
                        ExtensionAt(d, g.ends[1], d.extLineLength2, e)};
    return g;
  }
  g.radius = VPt().Distance(d.end1);
  const double runOn1 = ArcRunOn(d.extension1, g.radius), runOn2 = ArcRunOn(d.extension2, g.radius);
  const double a1 = Angle::OfVector(d.end1).Radians(), a2 = Angle::OfVector(d.end2).Radians();
  g.lineStart = r + Rotated(d.end1, -runOn1);
  g.lineEnd = r + Rotated(d.end2, runOn2);
  g.arcStart = a1 - runOn1;
  g.arcEnd = a2 + runOn2;
  g.extensionLines = {ExtensionAt(d, g.ends[0], d.extLineLength1, a1),
                      ExtensionAt(d, g.ends[1], d.extLineLength2, a2)};
  return g;
}

Mark ComputeMark(const DimensionData& d, const Geometry& g, int index, MarkUse use) {
  Mark mark;
  mark.kind = d.markKind;
  mark.tip = g.ends[index];
  const double extension = index == 0 ? d.extension1 : d.extension2;
  const bool shown = index == 0 ? (d.visibleMarks == 0 || d.visibleMarks == 2)
                                : (d.visibleMarks == 1 || d.visibleMarks == 2);
  mark.exists = shown && extension >= 0 && d.markKind <= 3;
  if (!mark.exists) return mark;

  // The dimension line runs on beyond the marks: both turn over.
  const bool outside = d.extension1 > 0 || d.extension2 > 0;
  if (!g.angular) {
    const double first = use == MarkUse::Drawing ? Angle::OfDirection(d.end2, d.end1).Radians()
                                                 : Angle::OfVector(d.end1).Radians() + kPi / 2;
    mark.direction = (first + (outside ? kPi : 0)) + (index == 1 ? kPi : 0);
  } else {
    // Arrows turn so that their axis is the chord of length s from the tip
    // along the arc.
    const double half = g.radius != 0 ? d.markSize / (2 * g.radius) : 2;
    const double beta = d.markKind != 2 && half >= -1 && half <= 1 ? kPi / 2 - std::acos(half) : 0;
    const double a = Angle::OfVector(index == 0 ? d.end1 : d.end2).Radians();
    const double inward = kPi / 2 + beta;  // turned from the radius towards the other end
    mark.direction = (index == 0) != outside ? a + inward : a - inward;
  }

  const double s = d.markSize, m = mark.direction;
  switch (d.markKind) {
    case 0:
    case 1: {
      const double turn = index == 0 ? 5 * kDegree : -5 * kDegree;
      mark.a = mark.tip + s * Dir(m + turn);
      mark.b = mark.tip + s * Dir(m - turn);
      break;
    }
    case 2:
      mark.a = mark.tip + s * Dir(m + 45 * kDegree);
      mark.b = mark.tip + s * Dir(m + 45 * kDegree - kPi);
      break;
    default:
      mark.radius = s;
      break;
  }
  return mark;
}

VPt NearestEndPoint(const Geometry& g, const VPt& p) {
  VPt candidates[6] = {g.lineStart, g.lineEnd};
  int count = 2;
  for (const ExtensionLine& line : g.extensionLines) {
    if (!line.exists) continue;
    candidates[count++] = line.outer;
    candidates[count++] = line.inner;
  }
  VPt best = p;
  double bestDistance = INFINITY;
  for (int i = 0; i < count; ++i) {
    if (!IsFinite(candidates[i])) continue;
    const double distance = p.Distance(candidates[i]);
    if (distance < bestDistance || bestDistance == INFINITY) {
      best = candidates[i];
      bestDistance = distance;
    }
  }
  return best;
}

double ArcSweepDegrees(const Geometry& g) {
  const double sweep = (g.arcEnd - g.arcStart) / kDegree;
  if (!std::isfinite(sweep)) return 0;
  if (sweep >= 360) return 360;
  const double turned = std::fmod(sweep, 360.0);
  return turned < 0 ? turned + 360 : turned;
}

}  // namespace dimension

/*
 * Measures a conic arc mapped through a coordinate system. PlaceArc turns the frame and system
 * into a centre, semi-axes, a turn and a parametric range in target units, and both the picking
 * distance and the bounding box start from that one result. The distance takes the least of the
 * arc body, the end points and the optional lines. The box starts as the full conic's extent, and
 * ClipArcBoxSide pulls each side in when that side's extreme point lies off the arc.
 */
#include "model/conic/conic_arc_measure.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "model/conic/conic_placement.h"
#include "model/conic/ellipse_scaling.h"
#include "model/conic/parametric_angle.h"
#include "model/distance_to_segment.h"
#include "model/geometry_constants.h"

namespace {

// The arc as it lies in the target system: semi-axes and turn of the a-axis
// there, and the parametric range, both ends in [0, 2 pi].
struct PlacedArc {
  VPt centre;
  double a = 0.0;
  double b = 0.0;
  Angle turn;
  double t1 = 0.0;
  double t2 = 0.0;
  VPt e1;
  VPt e2;
  ArcEnds ends = ArcEnds::Kept;  // e1 is the image of the end point when exchanged

  VPt PointAt(double t) const { return centre + Turned(a * std::cos(t), b * std::sin(t), turn.Sin(), turn.Cos()); }
};

// Each step changes the system, rotation and angles that the next one reads, so the order holds:
// inner rotation out, negative scales mirrored, then the scales folded into a, b, the rotation and
// the angles.
PlacedArc PlaceArc(VirtCoordSystem system, const VirtCoordSystem& frame, Angle start, Angle end) {
  PlacedArc arc;
  Angle rotation = frame.Rotation();
  system = system.WithoutInnerRotation(frame.offset, &rotation);
  arc.ends = MirrorNegativeScales(&system, frame.offset, &rotation, &start, &end);
  arc.a = frame.scaleX;
  arc.b = frame.scaleY;
  ScaleEllipse(&arc.a, &arc.b, &rotation, &start, &end, system.scaleX, system.scaleY);
  arc.turn = system.Rotation() + rotation;
  // Turning the reference axis a half-turn and moving both ends with it leaves the arc in place;
  // start 350 and end 10 become 170 and 190.
  if (start > end) {
    // A range across the a-axis, seen from the opposite axis, runs upwards.
    start -= Angle180;
    end += Angle180;
    arc.turn += Angle180;
  }
  arc.turn.Normalize();
  arc.t1 = NormalizedParametricAngle(start, arc.a, arc.b);
  arc.t2 = NormalizedParametricAngle(end, arc.a, arc.b);
  arc.centre = system.Transform(frame.offset);
  arc.e1 = arc.PointAt(arc.t1);
  arc.e2 = arc.PointAt(arc.t2);
  return arc;
}

// The range is open: its ends count as outside, and equal ends give an empty range. With t1 5 and
// t2 1, the range holds 6 and 0.5 but not 3.
bool InRange(double t, double t1, double t2) {
  if (t1 < t2) return t1 < t && t < t2;
  if (t2 < t1) return t > t1 || t < t2;
  return false;
}

// Distance along the ray from the centre through u (in the conic's own
// frame) to the conic.
double RayDistance(const VPt& u, double a, double b) {
  // At the centre the ray has no direction, so the nearer semi-axis is taken.
  if (u.x == 0.0 && u.y == 0.0) return std::min(a, b);
  const double kx = a == 0.0 ? 1.0 : u.x / a;
  const double ky = b == 0.0 ? 1.0 : u.y / b;
  // z is 1 on the conic, and the conic point on the ray lies at |u| / z. For a 2, b 1 and u (4,
  // 0), z is 2 and the distance is |1 - 0.5| 4 = 2.
  const double z = std::sqrt(kx * kx + ky * ky);
  return std::fabs(1.0 - 1.0 / z) * std::hypot(u.x, u.y);
}

}  // namespace

double ConicArcDistance(VirtCoordSystem system, const VPt& q, const VirtCoordSystem* frame, Angle start, Angle end,
                        char cutOut, char chord, double lineWidth) {
  const PlacedArc arc = PlaceArc(system, *frame, start, end);
  const double h = lineWidth * 0.5;
  // When the ends are exchanged, e1 is the image of the end point, so the start and end line bits
  // swap to match.
  cutOut = CutOutForEnds(cutOut, arc.ends);
  // A line not asked for keeps the largest double and so never wins the final min.
  double dStart = DBL_MAX, dEnd = DBL_MAX, dChord = DBL_MAX;
  if (cutOut & kCutOutStartLine) dStart = DistanceToSegment(arc.centre, arc.e1, q) - h;
  if (cutOut & kCutOutEndLine) dEnd = DistanceToSegment(arc.centre, arc.e2, q) - h;
  if (chord != 0) dChord = DistanceToSegment(arc.e1, arc.e2, q) - h;

  // The ray's direction, as a parametric angle like the range's ends.
  Angle direction = Angle::OfDirection(q, arc.centre) - arc.turn;
  direction.Normalize();
  const double t = NormalizedParametricAngle(direction, arc.a, arc.b);

  double dArc;
  // Inside the range the body is reached along the ray; outside it, the nearer end point is taken.
  if (InRange(t, arc.t1, arc.t2)) {
    const VPt d = q - arc.centre;
    // The point is turned back by the turn into the conic's own frame, where a lies along x.
    dArc = RayDistance(Turned(d.x, d.y, -arc.turn.Sin(), arc.turn.Cos()), arc.a, arc.b);
  } else {
    dArc = std::min(q.Distance(arc.e2), q.Distance(arc.e1)) - h;
  }
  return std::min({dArc, dStart, dEnd, dChord});
}

void ConicArcBoundingRect(VirtCoordSystem system, BoundingBox* box, const VirtCoordSystem* frame, Angle start,
                          Angle end, double lineWidth) {
  const PlacedArc arc = PlaceArc(system, *frame, start, end);
  const double h = lineWidth * 0.5;
  const double s = arc.turn.Sin(), c = arc.turn.Cos();
  double halfX = arc.a, halfY = arc.b;
  // With the tangent of the turn near zero, the a-axis lies along x and the semi-axes are the half
  // extents.
  if (std::fabs(std::tan(arc.turn.Radians())) > 1e-6 && std::fabs(arc.b) > 1e-6) {
    // Half extents of the turned ellipse: a 2 and b 1 turned a quarter give halfX 1 and halfY 2.
    halfX = std::sqrt(arc.a * arc.a * c * c + arc.b * arc.b * s * s);
    halfY = std::sqrt(arc.a * arc.a * s * s + arc.b * arc.b * c * c);
  }
  *box = BoundingBox(VPt(arc.centre.x - halfX - h, arc.centre.y - halfY - h),
                     VPt(arc.centre.x + halfX + h, arc.centre.y + halfY + h));

  // Parametric angles of the full conic's extreme points: where the
  // derivative of y (or x) along the conic vanishes.
  const double top = std::atan2(arc.b * c, arc.a * s);
  const double right = std::atan2(-arc.b * s, arc.a * c);
  // The entries are ordered as kArcBoxTop to kArcBoxLeft, which the loop uses as indices.
  const double extremes[] = {top, top + std::numbers::pi, right, right + std::numbers::pi};
  for (int side = kArcBoxTop; side <= kArcBoxLeft; ++side)
    ClipArcBoxSide(box, side, NormalizedRadians(extremes[side]), arc.e1, arc.e2, arc.t1, arc.t2, h);
}

void ClipArcBoxSide(BoundingBox* box, int side, double extremeAngle, const VPt& e1, const VPt& e2, double t1, double t2,
                    double halfWidth) {
  if (t1 == t2) return;
  // Unlike InRange, the ends count as on the arc, and a range with t2 below t1 wraps through 0.
  const bool onArc = t1 < t2 ? t1 <= extremeAngle && extremeAngle <= t2 : extremeAngle >= t1 || extremeAngle <= t2;
  if (onArc) return;
  switch (side) {
    case kArcBoxTop:
      // Only the end points are taken: e1.y 3, e2.y 5 and halfWidth 0.5 put the top at 5.5.
      box->max.y = std::max(e1.y, e2.y) + halfWidth;
      break;
    case kArcBoxBottom:
      box->min.y = std::min(e1.y, e2.y) - halfWidth;
      break;
    case kArcBoxRight:
      box->max.x = std::max(e1.x, e2.x) + halfWidth;
      break;
    case kArcBoxLeft:
      box->min.x = std::min(e1.x, e2.x) - halfWidth;
      break;
  }
}

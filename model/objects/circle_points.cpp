

/*
 * Gives a circle or arc its snap points, side test, nearest point and tangent points. Each method
 * reads its parameter record and writes its answer back into that record; a 0 result means nothing
 * was written. Snap points come from a walk: one FirstSnapPoint call, then NextSnapPoint calls
 * until one returns 0, with the record's index carrying the place between calls.
 */
#include "model/catalog/point_params.h"
#include "model/catalog/side_query.h"
#include "model/pairs/tangent_params.h"
#include "model/conic/arc_range.h"
#include "model/objects/circle_points.h"
#include "model/objects/d_circle.h"
#include "model/objects/nearest_candidate.h"
#include "model/objects/object_geometry.h"
#include <cmath>

namespace {

// Gives the point at this angle on the full circle, whether or not the arc covers it.
VPt CirclePoint(const DCircle& circle, const Angle& angle) {
  return VPt(circle.centre.x + circle.radius * angle.Cos(), circle.centre.y + circle.radius * angle.Sin());
}

double SquaredDistance(const VPt& p, const VPt& q) {
  const VPt d = p - q;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

namespace circle_ops {

int FirstSnapPoint(DCircle* circle, CharPointParam* param) {
  if (IsWholeArc(circle->start, circle->end)) {
    param->point = CirclePoint(*circle, Angle(0.0, true));
    // Index 3 means the 0 degree point is already given, so the walk goes on at 90. A whole circle
    // yields 0, 90, 180 and 270, and then index 6 ends the walk.
    param->index = 3;
  } else {
    param->point = CirclePoint(*circle, circle->start);
    param->index = 1;
  }
  return 1;
}

int NextSnapPoint(DCircle* circle, CharPointParam* param) {
  if (param->index == 1) {
    param->point = CirclePoint(*circle, circle->end);
    param->index = 2;
    return 1;
  }
  // Indices 2 to 5 stand for the quadrant angles 0, 90, 180 and 270.
  for (int index = param->index; index >= 2 && index <= 5; ++index) {
    const Angle quadrant((index - 2) * 90.0, true);
    if (quadrant.IsBetween(circle->start, circle->end)) {
      param->point = CirclePoint(*circle, quadrant);
      param->index = index + 1;
      return 1;
    }
  }
  return 0;
}

int EndPoint(DCircle* circle, SnapPointParam* param) {
  const VPt& p = param->reference;
  const VPt candidates[] = {CirclePoint(*circle, circle->start), CirclePoint(*circle, circle->end), circle->centre};
  // The centre is a candidate only when some cut-out flag is set.
  param->result = FirstNearestCandidate(p, std::span<const VPt>(candidates, circle->cutOut ? 3 : 2));
  return 1;
}

int Centre(DCircle* circle, SnapPointParam* param) {
  param->result = circle->centre;
  return 1;
}

int SideOfPoint(const DCircle& circle, const VPt& point) {
  const double d = point.Distance(circle.centre);
  // A distance within 1e-6 of the radius counts as on the circle: for radius 5, a distance of
  // 5.0000005 gives 0 and 5.00001 gives 1.
  if (d > circle.radius + 1e-6) return 1;
  if (d <= circle.radius - 1e-6) return -1;
  return 0;
}

int PointSide(DCircle* circle, SideQuery* query) {
  if (!query->point || !query->result) return 0;
  *query->result = SideOfPoint(*circle, *query->point);
  return 1;
}

int PerpendicularProjection(DCircle* circle, VPt* point) {
  if (*point == circle->centre) return 0;
  const VPt d = *point - circle->centre;
  // The foot lies on the ray from the centre through the point, at the radius: centre (0, 0),
  // radius 2 and point (3, 4) give (1.2, 1.6).
  const VPt foot = CirclePoint(*circle, Angle(std::atan2(d.y, d.x), false));
  if (!AllFinite({foot.x, foot.y})) return 0;
  *point = foot;
  return 1;
}

int TangentThroughPoint(DCircle* circle, TangentPointParam* param) {
  const VPt d = param->point - circle->centre;
  const double squared = d.x * d.x + d.y * d.y;
  if (squared == 0.0) return 0;
  const double r = circle->radius;
  const double excess = squared - r * r;
  if (excess <= 0.0) return 0;
  const double s = std::sqrt(excess);
  const double k = r / squared;
  // With s the tangent length, each tangent point is the centre plus r/|d|² times (r·d ± s·d
  // turned a quarter). Centre (0, 0), radius 3 and point (5, 0) give t1 (1.8, -2.4) and t2 (1.8,
  // 2.4); t1 wins a tie.
  const VPt t1 = circle->centre + VPt(k * (r * d.x + s * d.y), k * (r * d.y - s * d.x));
  const VPt t2 = circle->centre + VPt(k * (r * d.x - s * d.y), k * (r * d.y + s * d.x));
  const VPt chosen = SquaredDistance(t2, param->reference) < SquaredDistance(t1, param->reference) ? t2 : t1;
  if (!AllFinite({chosen.x, chosen.y})) return 0;
  param->point = chosen;
  return 1;
}

int TangentAtAngle(DCircle* circle, TangentAngleParam* param) {
  if (param->length == 0.0 || !param->point || !param->angle) return 0;
  // The radius vector at which the tangent runs in the given direction, and
  // its opposite: the one nearer the reference wins, +T on a tie.
  VPt t(circle->radius * param->angle->Sin(), -circle->radius * param->angle->Cos());
  // At angle 0 and radius 2, t is (0, -2), a point where the tangent runs horizontally.
  const VPt reference = *param->point - circle->centre;
  if (reference.Distance(t) > reference.Distance(VPt(-t.x, -t.y))) t = VPt(-t.x, -t.y);
  const VPt tangentPoint = circle->centre + t;
  if (!AllFinite({tangentPoint.x, tangentPoint.y})) return 0;
  *param->point = tangentPoint;
  return 1;
}

}  // namespace circle_ops

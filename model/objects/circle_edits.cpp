/*
 * Edits one circle or arc. DynamicExtend moves an arc's end, or opens a whole circle, towards the
 * target's direction. The two parallel methods write a concentric copy into the target through
 * StoreConcentric. Each returns 1 when it succeeds, and returns 0 before writing anything when it
 * refuses.
 */
#include "model/objects/circle_edits.h"

#include "model/catalog/parallel_params.h"
#include "model/pairs/edit_params.h"
#include "model/conic/arc_range.h"
#include "model/objects/d_circle.h"
#include "model/objects/object_geometry.h"

namespace {

VPt CirclePoint(const VPt& centre, double radius, const Angle& angle) {
  return VPt(centre.x + radius * angle.Cos(), centre.y + radius * angle.Sin());
}

int StoreConcentric(const DCircle& circle, double radius, DObject* target) {
  auto* parallel = dynamic_cast<DCircle*>(target);
  // Refuses a target that is not a DCircle, and a radius that is not finite.
  if (!parallel || !AllFinite({radius})) return 0;
  parallel->centre = circle.centre;
  parallel->radius = radius;
  parallel->start = circle.start;
  parallel->end = circle.end;
  return 1;
}

}  // namespace

namespace circle_ops {

int DynamicExtend(DCircle* circle, ExtendParam* param) {
  if (!param->pick || !param->target || *param->target == circle->centre) return 0;
  const Angle toTarget = Angle::OfDirection(*param->target, circle->centre);
  const Angle toPick = Angle::OfDirection(*param->pick, circle->centre);
  const VPt target = CirclePoint(circle->centre, circle->radius, toTarget);
  const VPt& pick = *param->pick;
  const bool whole = IsWholeArc(circle->start, circle->end);
  const VPt s = CirclePoint(circle->centre, circle->radius, whole ? toPick : circle->start);
  const VPt e = CirclePoint(circle->centre, circle->radius, whole ? toPick : circle->end);
  if (!AllFinite({target.x, target.y, s.x, s.y, e.x, e.y})) return 0;
  // The end that stays must not be reached by the moving one either: an
  // arc from an angle to itself is empty.
  if (e.Distance(pick) <= s.Distance(pick)) {
    if (e.Distance(target) < 1e-6 || (!whole && s.Distance(target) < 1e-6)) return 0;
    if (whole) circle->start = toPick;
    circle->end = toTarget;
  } else {
    if (s.Distance(target) < 1e-6 || e.Distance(target) < 1e-6) return 0;
    if (whole) circle->end = toPick;
    circle->start = toTarget;
  }
  return 1;
}

int ParallelAtDistance(DCircle* circle, ParallelDistParam* param) {
  const double d = param->side.Distance(circle->centre);
  // For example, with radius 5 and distance 2, a side point 7 from the centre gives 7, and one 3
  // from the centre gives 3.
  const double radius = d >= circle->radius ? circle->radius + param->distance : circle->radius - param->distance;
  if (!(radius > 0.0)) return 0;
  return StoreConcentric(*circle, radius, param->target);
}

int ParallelThroughPoint(DCircle* circle, ParallelPointParam* param) {
  const double d = param->point.Distance(circle->centre);
  if (d == 0.0) return 0;
  return StoreConcentric(*circle, d, param->target);
}

}  // namespace circle_ops

/*
 * Edits of one ellipse. Dynamic extension turns the arc end nearest the pick towards the target.
 * The two parallels write into a target ellipse a similar ellipse with the source's centre,
 * rotation, axis ratio and ends. MeasureSimilar finds the similar ellipse through a point:
 * ParallelAtDistance uses it to choose inwards or outwards, and ParallelThroughPoint takes it as
 * the result. StoreSimilar checks and writes the result, and each edit returns 1 on success, or 0
 * with nothing written.
 */
#include "model/objects/ellipse_edits.h"

#include <cmath>

#include "model/catalog/parallel_params.h"
#include "model/pairs/edit_params.h"
#include "model/conic/arc_range.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/object_geometry.h"
#include "model/point_transforms.h"

namespace {

VPt PointAt(const VPt& centre, double radius, const Angle& angle) {
  return VPt(centre.x + radius * angle.Cos(), centre.y + radius * angle.Sin());
}

// The semi-axes of the ellipse similar to e (same centre, rotation and
// ratio) through the point; byB tells that they were measured across the
// b-axis, near which the a-form divides by almost nothing.
struct SimilarThrough {
  double a = 0.0, b = 0.0;
  bool byB = false;
};

// In the ellipse's frame, t = atan2(a sinθ, b cosθ) is the parametric angle at which a similar
// ellipse passes through the point. With a=2, b=1, the point (4,0) gives t=0, so a=4 and b=2. The
// point (0,3) gives t=90° and is measured by b: b=3, a=6. The centre gives semi-axes of 0, which
// StoreSimilar refuses.
SimilarThrough MeasureSimilar(const DEllipse& e, const VPt& point) {
  VPt v = point - e.centre;
  RotateAbout(v, VPt(), -e.rotation);
  const double theta = Angle::OfVector(v).Radians();
  const double t = std::atan2(std::fabs(e.a) * std::sin(theta), std::fabs(e.b) * std::cos(theta));
  SimilarThrough s;
  s.byB = std::fabs(std::cos(t)) <= 0.01;
  if (s.byB) {
    s.b = v.y / std::sin(t);
    s.a = e.a / e.b * s.b;
  } else {
    s.a = v.x / std::cos(t);
    s.b = e.b / e.a * s.a;
  }
  return s;
}

int StoreSimilar(const DEllipse& e, double a, double b, DObject* target) {
  auto* parallel = dynamic_cast<DEllipse*>(target);
  // The negated comparisons also refuse NaN, and a target that is not a DEllipse is refused.
  if (!parallel || !(a > 0.0) || !(b > 0.0) || !AllFinite({a, b})) return 0;
  parallel->centre = e.centre;
  parallel->a = a;
  parallel->b = b;
  parallel->rotation = e.rotation;
  parallel->start = e.start;
  parallel->end = e.end;
  return 1;
}

}  // namespace

namespace ellipse_ops {

// Angles are taken in the ellipse's own frame and placed on the circle of the mean semi-axis, so
// the ends are compared by distance there. The end nearer the pick turns to the target, and the
// end wins a tie. A whole ellipse becomes the arc from the pick to the target.
int DynamicExtend(DEllipse* ellipse, ExtendParam* param) {
  if (!param->pick || !param->target || *param->target == ellipse->centre) return 0;
  const VPt& c = ellipse->centre;
  const double m = (ellipse->a + ellipse->b) * 0.5;
  Angle toTarget = Angle::OfDirection(*param->target, c) - ellipse->rotation;
  Angle toPick = Angle::OfDirection(*param->pick, c) - ellipse->rotation;
  toTarget.Normalize();
  toPick.Normalize();
  const VPt target = PointAt(c, m, toTarget);
  const VPt pick = PointAt(c, m, toPick);
  const bool whole = IsWholeArc(ellipse->start, ellipse->end);
  const VPt s = whole ? pick : PointAt(c, m, ellipse->start);
  const VPt e = whole ? pick : PointAt(c, m, ellipse->end);
  if (!AllFinite({target.x, target.y, s.x, s.y, e.x, e.y, toTarget.Degrees(), toPick.Degrees()})) return 0;
  if (e.Distance(pick) <= s.Distance(pick)) {
    // Refused when the target lies within 1e-6 of the end that would move, so nothing moves, or of
    // the other end, so the arc would close.
    if (e.Distance(target) < 1e-6 || (!whole && s.Distance(target) < 1e-6)) return 0;
    if (whole) ellipse->start = toPick;
    ellipse->end = toTarget;
  } else {
    if (s.Distance(target) < 1e-6 || e.Distance(target) < 1e-6) return 0;
    if (whole) ellipse->end = toPick;
    ellipse->start = toTarget;
  }
  return 1;
}

int ParallelAtDistance(DEllipse* ellipse, ParallelDistParam* param) {
  const DEllipse& e = *ellipse;
  if (!(e.a > 0.0) || !(e.b > 0.0)) return 0;
  double distance = param->distance;
  const SimilarThrough through = MeasureSimilar(e, param->side);
  // A side point inside the ellipse turns the distance inwards.
  if (through.byB ? through.b < e.b : through.a < e.a) distance = -distance;
  double a, b;
  // The smaller semi-axis moves by the distance: a=4, b=2 with distance 1 gives b=3, a=6 outwards
  // and b=1, a=2 inwards.
  if (e.b <= e.a) {
    b = e.b + distance;
    a = e.a / e.b * b;
  } else {
    a = e.a + distance;
    b = e.b / e.a * a;
  }
  return StoreSimilar(e, a, b, param->target);
}

int ParallelThroughPoint(DEllipse* ellipse, ParallelPointParam* param) {
  const DEllipse& e = *ellipse;
  if (!(e.a > 0.0) || !(e.b > 0.0)) return 0;
  const SimilarThrough through = MeasureSimilar(e, param->point);
  return StoreSimilar(e, through.a, through.b, param->target);
}

}  // namespace ellipse_ops

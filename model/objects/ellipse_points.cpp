

#include "model/catalog/point_params.h"
#include "model/conic/arc_range.h"
#include "model/conic/conic_placement.h"
#include "model/conic/parametric_angle.h"
#include "model/geometry_constants.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/ellipse_points.h"
#include "model/objects/nearest_candidate.h"
#include <cmath>

namespace {

// The point (x, y) of the ellipse's own frame, turned by angle about the
// centre.
VPt Placed(const DEllipse& e, double x, double y, const Angle& turn) {
  return e.centre + Turned(x, y, turn.Sin(), turn.Cos());
}

// The ellipse point at the polar angle.
VPt PointAt(const DEllipse& e, const Angle& polar, const Angle& turn) {
  const double t = ParametricAngle(polar, e.a, e.b);
  return Placed(e, e.a * std::cos(t), e.b * std::sin(t), turn);
}

}  // namespace

namespace ellipse_ops {

int FirstSnapPoint(DEllipse* ellipse, CharPointParam* param) {
  if (IsWholeArc(ellipse->start, ellipse->end)) {
    param->point = Placed(*ellipse, ellipse->a, 0.0, ellipse->rotation);
    param->index = 3;
  } else {
    param->point = PointAt(*ellipse, ellipse->start, ellipse->rotation);
    param->index = 1;
  }
  return 1;
}

int NextSnapPoint(DEllipse* ellipse, CharPointParam* param) {
  if (param->index == 1) {
    param->point = PointAt(*ellipse, ellipse->end, ellipse->rotation);
    param->index = 2;
    return 1;
  }
  // Indices 2 to 5 stand for the axis directions 0, 90, 180 and 270.
  for (int index = param->index; index >= 2 && index <= 5; ++index) {
    const Angle axis((index - 2) * 90.0, true);
    if (axis.IsBetween(ellipse->start, ellipse->end)) {
      const double length = index % 2 == 0 ? ellipse->a : ellipse->b;
      param->point = Placed(*ellipse, length * axis.Cos(), length * axis.Sin(), ellipse->rotation);
      param->index = index + 1;
      return 1;
    }
  }
  return 0;
}

int EndPoint(DEllipse* ellipse, SnapPointParam* param) {
  const DEllipse& e = *ellipse;
  // An arc across the a-axis is measured on the half-turned ellipse, whose
  // angles run without the jump at 360.
  const bool across = e.start > e.end;
  const Angle turn = across ? e.rotation + Angle180 : e.rotation;
  const VPt startPoint = PointAt(e, across ? e.start - Angle180 : e.start, turn);
  const VPt endPoint = PointAt(e, across ? e.end + Angle180 : e.end, turn);
  const VPt aEnd = Placed(e, e.a, 0.0, e.rotation);
  const VPt bEnd = Placed(e, 0.0, e.b, e.rotation);
  const VPt candidates[] = {startPoint, endPoint, aEnd, e.centre + (e.centre - aEnd), bEnd,
                            e.centre + (e.centre - bEnd), e.centre};
  param->result = FirstNearestCandidate(param->reference, std::span<const VPt>(candidates, e.cutOut ? 7 : 6));
  return 1;
}

int Centre(DEllipse* ellipse, SnapPointParam* param) {
  param->result = ellipse->centre;
  return 1;
}

int PointSide(DEllipse* /*ellipse*/, void* /*query*/) { return 0; }

}  // namespace ellipse_ops

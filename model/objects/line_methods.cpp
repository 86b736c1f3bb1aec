// The methods of straight lines.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/catalog/parallel_params.h"
#include "model/catalog/point_params.h"
#include "model/catalog/side_query.h"
#include "model/catalog/transform_params.h"
#include "model/document/drawing.h"
#include "model/isect/segment_intersection.h"
#include "model/objects/circle_joins.h"
#include "model/objects/conic_intersections.h"
#include "model/objects/d_line.h"
#include "model/objects/exact_class.h"
#include "model/objects/line_cuts.h"
#include "model/objects/line_joins.h"
#include "model/pairs/isect_param.h"
#include "model/pairs/pair_switch.h"
#include "model/point_transforms.h"
#include "model/virt_coord_system.h"

namespace {

// The line's ends, each changed by change, into the target; 0 when the
// target is no line.
template <class Change>
int IntoTarget(const DLine& line, DObject* target, Change change) {
  // AsExactly accepts only a target whose exact class is DLine. Both ends are copied from this
  // line before change runs on each, so the result lands in the target and this line stays as it
  // was.
  auto* into = AsExactly<DLine>(target);
  if (!into) return 0;
  into->t1 = line.t1;
  into->t2 = line.t2;
  change(into->t1);
  change(into->t2);
  return 1;
}

}  // namespace

// Returns 1 whatever happens; the copy is made with new from this line's own copy constructor.
int DLine::Clone(DObject** clone) const {
  *clone = new DLine(*this);
  return 1;
}

// A construction aid gives no characteristic points, not even its first. The walk starts at t1
// with index 1, which NextCharPoint reads to pick the next point.
int DLine::FirstCharPoint(CharPointParam* param) {
  if (flags & ConstructionAid) return 0;
  param->point = t1;
  param->index = 1;
  return 1;
}

// The index counts the points given so far. Index 1 gives t2 and becomes 2, index 2 gives the
// middle and becomes 3, and index 3 ends the walk. So a line yields t1, t2, middle.
int DLine::NextCharPoint(CharPointParam* param) {
  if (flags & ConstructionAid) return 0;
  // The end, then the middle; no other index gives a point, so a caller
  // looping while the answer is 1 always stops.
  if (param->index == 1) param->point = t2;
  else if (param->index == 2) param->point = VPt((t1.x + t2.x) * 0.5, (t1.y + t2.y) * 0.5);
  else return 0;
  ++param->index;
  return 1;
}

// Moves a copy into param->target. Compare Transform and MoveBy, which change this line's own
// ends.
int DLine::VectorMove(VectorMoveParam* param) {
  return IntoTarget(*this, param->target, [&](VPt& end) { end += param->vector; });
}

int DLine::Transform(VirtCoordSystem* cs) {
  t1 = cs->Transform(t1);
  t2 = cs->Transform(t2);
  return 1;
}

int DLine::MoveBy(VPt* vector) {
  t1 += *vector;
  t2 += *vector;
  return 1;
}

// The comparison is strict, so a reference point equally far from both ends gets t2.
int DLine::EndPoint(SnapPointParam* param) {
  param->result = param->reference.Distance(t1) < param->reference.Distance(t2) ? t1 : t2;
  return 1;
}

int DLine::MiddlePoint(SnapPointParam* param) {
  param->result = VPt((t1.x + t2.x) * 0.5, (t1.y + t2.y) * 0.5);
  return 1;
}

// The point is overwritten with its foot on the infinite carrier, not clamped to the segment.
int DLine::PerpendicularProjection(VPt* point) {
  PerpendicularFoot(*point, t1, t2);
  return 1;
}

// The side is the sign of the angle from t1->t2 to t1->point. For t1=(0,0), t2=(1,0) and point
// (0,1), the difference is +pi/2, which gives 1 (left). A point within 1e-6 of t1 gives 0 before
// the length check. A zero-length line otherwise returns 0 with result untouched.
int DLine::PointSide(SideQuery* query) {
  constexpr double kPi = std::numbers::pi;
  const VPt d = *query->point - t1;
  if (std::fabs(d.x) <= 1e-6 && std::fabs(d.y) <= 1e-6) {
    *query->result = 0;
    return 1;
  }
  const VPt v = t2 - t1;
  if (v.x == 0.0 && v.y == 0.0) return 0;
  double diff = std::atan2(d.y, d.x) - std::atan2(v.y, v.x);
  // The difference of two atan2 values lies in (-2pi, 2pi). Folding it into [-pi, pi] makes the
  // sign match the turn direction.
  if (diff > kPi) diff -= 2 * kPi;
  else if (diff < -kPi) diff += 2 * kPi;
  // On the carrier ahead of t1 or behind it.
  if (std::fabs(diff) < 1e-6 || std::fabs(kPi - std::fabs(diff)) < 1e-6) *query->result = 0;
  else *query->result = diff > 0 ? 1 : -1;
  return 1;
}

int DLine::Rotate(RotateParam* param) {
  return IntoTarget(*this, param->target, [&](VPt& end) { RotateAbout(end, *param->centre, *param->angle); });
}

int DLine::Mirror(MirrorParam* param) {
  return IntoTarget(*this, param->target, [&](VPt& end) { MirrorAbout(end, param->axis1, param->axis2); });
}

int DLine::Scale(ScaleParam* param) {
  return IntoTarget(*this, param->target, [&](VPt& end) { ScaleAbout(end, param->centre, param->sx, param->sy); });
}

// dynamic_cast also admits classes derived from DLine, and a line is never crossed with itself.
// IntersectLines' code is passed on as the count of results to choose from.
int DLine::IntersectLine(IsectParam* param) {
  const auto* other = dynamic_cast<const DLine*>(param->other);
  if (!other || other == this) return 0;
  const int code = IntersectLines(this, other, &param->results[0], true);
  param->PickNearestResult(static_cast<uint16_t>(code));
  return code;
}

int DLine::ParallelAtDistance(ParallelDistParam* param) {
  // A zero-length line has no direction to offset across.
  if (t1 == t2) return 0;
  int side = 0;
  SideQuery query(&param->side, nullptr, &side);
  PointSide(&query);
  // A side point on the line gives the right-hand side, never the line
  // itself.
  if (side == 0) side = -1;
  // Axis-parallel lines avoid atan2 and get an exact offset. For an upward vertical line, left (1)
  // flips to -1, so offset.x = -distance; for a rightward horizontal line, left gives offset.y =
  // +distance.
  const VPt v = t2 - t1;
  VPt offset;
  if (v.x == 0.0) {
    if (v.y > 0.0) side = -side;
    offset.x = side * param->distance;
  } else if (v.y == 0.0) {
    if (v.x < 0.0) side = -side;
    offset.y = side * param->distance;
  } else {
    const Angle direction = Angle(std::atan2(v.y, v.x), false) + Angle(side == 1 ? 90.0 : -90.0, true);
    PolarPoint(offset, VPt(), param->distance, direction);
  }
  return IntoTarget(*this, param->target, [&](VPt& end) { end += offset; });
}

// The offset runs from the foot to the given point. A point on the carrier gives a zero offset, so
// the target becomes a plain copy.
int DLine::ParallelThroughPoint(ParallelPointParam* param) {
  VPt foot = param->point;
  PerpendicularFoot(foot, t1, t2);
  const VPt offset = param->point - foot;
  return IntoTarget(*this, param->target, [&](VPt& end) { end += offset; });
}

// Without system group 1, nothing changes but the call still reports 1. The flag is set before the
// ends are stretched and the line is added to the group.
int DLine::MakeConstructionAid(void* /*unused*/) {
  const Drawing* drawing = GetDrawing();
  Group* group = drawing ? drawing->groups.FindSystemGroup(1) : nullptr;
  if (!group) return 1;
  flags |= ConstructionAid;
  ExtendToFrame();
  AddToGroup(typeid(DLine), group, CurrentSupervisor());
  return 1;
}

// This is false both when the query fails (a zero-length line) and when the side differs.
bool DLine::IsPointOnSide(const VPt& point, const VPt* second, int side) {
  VPt p = point;
  VPt s = second ? *second : VPt();
  int result = 0;
  SideQuery query(&p, second ? &s : nullptr, &result);
  return PointSide(&query) == 1 && result == side;
}

// Horizontal and vertical directions are handled before tan, which blows up near 90 degrees.
// Otherwise the result is |y - kx - b| / sqrt(k^2 + 1); with t1=(0,0) at 45 degrees and p=(1,0),
// that gives 1/sqrt(2), about 0.707.
double DLine::DistanceToCarrier(const VPt& p) const {
  const double a = Angle::OfDirection(t2, t1).Degrees();
  if (std::fabs(a) < 1e-6 || std::fabs(a - 180.0) < 1e-6) return std::fabs(t1.y - p.y);
  if (std::fabs(a - 90.0) < 1e-6) return std::fabs(t1.x - p.x);
  const double k = std::tan(a * std::numbers::pi / 180.0);
  const double b = t1.y - t1.x * k;
  return std::fabs((p.y - p.x * k - b) / std::sqrt(k * k + 1.0));
}

// Both ends are moved along the carrier to the frame's edges, with half-size f. Steep lines (|k| >
// 1) end at y = -f and y = f, others at x = -f and x = f. For t1=(0,0), t2=(1,2), k=2, so the ends
// become (-5000,-10000) and (5000,10000).
void DLine::ExtendToFrame() {
  // Drawings in millimetres reach beyond 10 m: the frame grows to the line.
  double f = 10000.0;
  for (double c : {t1.x, t1.y, t2.x, t2.y})
    if (std::isfinite(c)) f = std::max(f, std::fabs(c));
  const double dx = t1.x - t2.x, dy = t1.y - t2.y;
  // A vertical line gets DBL_MAX, which takes the steep branch. There dx == 0 keeps x, and a
  // horizontal line (k=0) keeps y.
  const double k = dx != 0.0 ? dy / dx : DBL_MAX;
  if (std::fabs(k) > 1.0) {
    if (dx != 0.0) {
      t1.x = (-f - t1.y + k * t1.x) / k;
      t2.x = (f - t2.y + k * t2.x) / k;
    }
    t1.y = -f;
    t2.y = f;
  } else {
    if (dy != 0.0) {
      t1.y = (-f - t1.x) * k + t1.y;
      t2.y = (f - t2.x) * k + t2.y;
    }
    t1.x = -f;
    t2.x = f;
  }
}

// Binds each method id to its handler; CentrePoint shares MiddlePoint's.
void AddDLineMethods(ObjectDescriptor& descriptor) {
  descriptor.AddMethods({
      Method::Member(method::Clone, &DLine::Clone),
      Method::Member(method::FirstCharPoint, &DLine::FirstCharPoint),
      Method::Member(method::NextCharPoint, &DLine::NextCharPoint),
      Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint),
      Method::Member(method::VectorMove, &DLine::VectorMove),
      Method::Member(method::Transform, &DLine::Transform),
      Method::Member(method::MoveBy, &DLine::MoveBy),
      Method::Member(method::EndPoint, &DLine::EndPoint),
      Method::Member(method::MiddlePoint, &DLine::MiddlePoint),
      Method::Member(method::CentrePoint, &DLine::MiddlePoint),
      Method::Member(method::PerpendicularProjection, &DLine::PerpendicularProjection),
      Method::Member(method::PointSide, &DLine::PointSide),
      Method::Member(method::Rotate, &DLine::Rotate),
      Method::Member(method::Mirror, &DLine::Mirror),
      Method::Member(method::Scale, &DLine::Scale),
      Method::Member(method::IntersectLine, &DLine::IntersectLine),
      Method::Function(method::FilletCircle, &RoundParamSwitch),
      Method::Member(method::ParallelAtDistance, &DLine::ParallelAtDistance),
      Method::Member(method::ParallelThroughPoint, &DLine::ParallelThroughPoint),
      Method::Member(method::MakeConstructionAid, &DLine::MakeConstructionAid),
      // Crossings with curves, joins and cuts.
      Method::Function(method::IntersectCircle, &line_ops::IntersectCircle),
      Method::Function(method::IntersectEllipse, &line_ops::IntersectEllipse),
      Method::Function(method::JoinLine, &line_ops::JoinWithLine),
      Method::Function(method::JoinCircle, &line_ops::JoinWithCircle),
      Method::Function(method::FilletLine, &line_ops::FilletWithLine),
      Method::Function(method::Chamfer, &line_ops::ChamferWithLine),
      Method::Function(method::Split, &line_ops::Split),
      Method::Function(method::Interrupt, &line_ops::Interrupt),
      Method::Function(method::DynamicExtend, &line_ops::DynamicExtend),
  });
}

#include "model/objects/circle_joins.h"

#include <cmath>
#include <utility>

#include "model/conic/arc_range.h"
#include "model/geometry_constants.h"
#include "model/objects/circle_points.h"
#include "model/objects/conic_intersections.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_side.h"
#include "model/objects/object_geometry.h"
#include "model/pairs/isect_param.h"
#include "model/pairs/pair_params.h"

namespace {

// Both picks and a join point that an object can take.
bool HasPicks(const PairEditParam& param) {
  return param.pick1 && param.pick2 && param.point && AllFinite({param.point->x, param.point->y});
}

Angle DirectionFrom(const DCircle& circle, const VPt& point) { return Angle::OfDirection(point, circle.centre); }

VPt CirclePoint(const DCircle& circle, const Angle& angle) {
  return VPt(circle.centre.x + circle.radius * angle.Cos(), circle.centre.y + circle.radius * angle.Sin());
}

Angle Above(Angle angle, const Angle& floor) { return angle < floor ? angle + Angle360 : angle; }

// The crossing of first with second nearest the picks, by the
// intersection method; fallback when none was chosen. isect keeps the
// results and code the method's intersection code.
template <class First>
VPt NearestCrossing(First* first, DObject* second, int (*intersect)(First*, IsectParam*), VPt pick1, VPt pick2,
                    const VPt& fallback, IsectParam* isect, uint16_t* code) {
  isect->pick1 = &pick1;
  isect->pick2 = &pick2;
  isect->other = second;
  *code = static_cast<uint16_t>(intersect(first, isect));
  isect->pick1 = isect->pick2 = nullptr;  // the picks were this call's own
  return isect->code != 0 ? isect->chosen : fallback;
}

// Sets the end that the join moves to the new angle: the end when endMoves,
// else the start. Refused when that end is already there, and when the
// arc's ends would coincide (nothing of it would be left).
int MoveArcEnd(DCircle* circle, bool endMoves, Angle angle) {
  Angle& moved = endMoves ? circle->end : circle->start;
  const Angle& kept = endMoves ? circle->start : circle->end;
  if (moved == angle) return 0;
  Angle keptNormal = kept;
  keptNormal.Normalize();
  if (keptNormal.Degrees() == 360.0) keptNormal = Angle0;
  if (std::fabs(keptNormal.Degrees() - angle.Degrees()) < 1e-9) return 0;
  moved = angle;
  return 1;
}

// The join of a whole circle: the arc between the join point and the other
// crossing on the side of the pick remains. The join point may be either
// crossing (the one pointed at on the other object); only when both
// crossings lie there is nothing between them.
int OpenWholeCircle(DCircle* circle, const IsectParam& isect, uint16_t code, const VPt& crossing, const VPt& joinPoint,
                    const Angle& aJ, const Angle& aK) {
  if ((code & 0xE00) == 0) return 0;
  const VPt* near = &crossing;
  const VPt* other = crossing == isect.results[0] ? &isect.results[1] : &isect.results[0];
  if (other->Distance(joinPoint) < 1e-6) std::swap(near, other);
  if (other->Distance(joinPoint) < 1e-6) return 0;
  const Angle aI = DirectionFrom(*circle, *near);
  const Angle aO = DirectionFrom(*circle, *other);
  if (aK.IsBetween(aI, aO)) {
    circle->start = aJ;
    circle->end = aO;
  } else {
    circle->start = aO;
    circle->end = aJ;
  }
  return 1;
}

}  // namespace

namespace line_ops {

int JoinWithCircle(DLine* line, PairEditParam* param) {
  auto* circle = dynamic_cast<DCircle*>(param->other);
  if (!circle || !HasPicks(*param) || line->t1 == line->t2) return 0;
  IsectParam isect;
  uint16_t code = 0;
  const VPt crossing =
      NearestCrossing(line, circle, &IntersectCircle, *param->pick2, *param->pick1, *param->pick2, &isect, &code);
  if (!(line->DistanceToCarrier(circle->centre) <= circle->radius - 1e-6)) return 0;

  const VPt foot = FootOnLine(*line, *param->pick1);
  // Along the axis in which the line extends most, the end on the far side
  // of the crossing from the pick moves.
  const bool alongY = std::fabs(line->t1.x - line->t2.x) < std::fabs(line->t1.y - line->t2.y);
  const double c = alongY ? crossing.y : crossing.x;
  const double f = alongY ? foot.y : foot.x;
  const double e1 = alongY ? line->t1.y : line->t1.x;
  const double e2 = alongY ? line->t2.y : line->t2.x;
  const bool firstIsSmaller = e1 < e2;  // on equal coordinates the second end counts as the smaller
  VPt& moved = (c < f) == firstIsSmaller ? line->t1 : line->t2;
  const VPt& kept = &moved == &line->t1 ? line->t2 : line->t1;
  if (*param->point == kept) return 0;
  moved = *param->point;
  return 1;
}

}  // namespace line_ops

namespace circle_ops {

int JoinWithLine(DCircle* circle, PairEditParam* param) {
  auto* line = dynamic_cast<DLine*>(param->other);
  if (!line || !HasPicks(*param) || line->t1 == line->t2) return 0;
  if (!(line->DistanceToCarrier(circle->centre) <= circle->radius - 1e-6)) return 0;
  const Angle s = circle->start;
  const Angle e = circle->end < circle->start ? circle->end + Angle360 : circle->end;
  Angle aJ = DirectionFrom(*circle, *param->point);
  Angle aK = DirectionFrom(*circle, *param->pick1);

  IsectParam isect;
  uint16_t code = 0;
  const VPt crossing = NearestCrossing(line, circle, &line_ops::IntersectCircle, *param->pick1, *param->pick2,
                                       *param->pick1, &isect, &code);
  if (IsWholeArc(circle->start, circle->end))
    return OpenWholeCircle(circle, isect, code, crossing, *param->point, aJ, aK);

  Angle aI = DirectionFrom(*circle, crossing);
  aJ = Above(aJ, s);
  aK = Above(aK, s);
  aI = Above(aI, s);
  int side = 0;
  if (!SideOfLine(*line, *param->pick1, &side)) return 0;
  const Angle mid = (s + e) / 2.0;
  const Angle newEnd = aJ >= Angle360 ? aJ - Angle360 : aJ;
  const bool onSide = line->IsPointOnSide(CirclePoint(*circle, aK), nullptr, side);
  const bool endMoves = aK >= mid ? onSide : !onSide;
  return MoveArcEnd(circle, endMoves, newEnd);
}

int JoinWithCircle(DCircle* circle, PairEditParam* param) {
  auto* other = dynamic_cast<DCircle*>(param->other);
  if (!other || !HasPicks(*param)) return 0;
  const bool wraps = circle->end < circle->start;
  const Angle s = circle->start;
  Angle aJ = DirectionFrom(*circle, *param->point);
  Angle aK = DirectionFrom(*circle, *param->pick1);

  IsectParam isect;
  uint16_t code = 0;
  const VPt crossing =
      NearestCrossing(circle, other, &IntersectCircle, *param->pick1, *param->pick1, *param->pick1, &isect, &code);
  if (IsWholeArc(circle->start, circle->end))
    return OpenWholeCircle(circle, isect, code, crossing, *param->point, aJ, aK);

  Angle aI = DirectionFrom(*circle, crossing);
  // On an arc across 0 degrees a crossing after 0 lies past the start
  // (a 300..40 arc crossed at 30 is crossed at 390).
  if (wraps && aI < s) aI += Angle360;
  aJ = Above(aJ, s);
  aK = Above(aK, s);
  const int side = SideOfPoint(*other, *param->pick1);
  const bool onSide = SideOfPoint(*other, CirclePoint(*circle, aK)) == side;
  const Angle newEnd = aJ >= Angle360 ? aJ - Angle360 : aJ;
  const bool endMoves = aK <= aI ? onSide : !onSide;
  return MoveArcEnd(circle, endMoves, newEnd);
}

}  // namespace circle_ops

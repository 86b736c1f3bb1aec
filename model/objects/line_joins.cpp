#include "model/objects/line_joins.h"

#include <algorithm>
#include <cmath>

#include "model/geometry_constants.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/join_both.h"
#include "model/objects/line_side.h"
#include "model/objects/object_geometry.h"
#include "model/pairs/edit_params.h"
#include "model/pairs/isect_param.h"
#include "model/pairs/pair_params.h"
#include "model/point_transforms.h"

namespace {

bool IsPoint(const DLine& line) { return line.t1 == line.t2; }

// The crossing of the two lines' carriers nearest the picks, or false for
// parallel and collinear lines.
bool Crossing(DLine* line, DLine* other, const VPt& pick, const VPt& otherPick, VPt* crossing) {
  VPt first = pick, second = otherPick;
  IsectParam isect;
  isect.pick1 = &first;
  isect.pick2 = &second;
  isect.other = other;
  line->IntersectLine(&isect);
  if (isect.code == 0) return false;
  *crossing = isect.chosen;
  return true;
}

// The line moved by distance towards the side of the point.
bool MovedTowards(DLine& line, const VPt& point, double distance, DLine* moved) {
  int side = 0;
  if (!SideOfLine(line, point, &side)) return false;
  Angle towards = Angle::OfDirection(line.t2, line.t1);
  towards += side == 1 ? Angle90 : -Angle90;
  VPt shift;
  PolarPoint(shift, VPt(), distance, towards);
  moved->t1 = line.t1 + shift;
  moved->t2 = line.t2 + shift;
  return true;
}

// The fillet arc's angle at its tangent point on the line: away from the
// side of the other pick.
bool AngleAtLine(DLine& line, const VPt& otherPick, Angle* angle) {
  int side = 0;
  if (!SideOfLine(line, otherPick, &side)) return false;
  *angle = Angle::OfDirection(line.t2, line.t1) + (side == 1 ? -Angle90 : Angle90);
  while (*angle > Angle360) *angle -= Angle360;
  while (*angle < Angle0) *angle += Angle360;
  return true;
}

}  // namespace

namespace line_ops {

int JoinWithLine(DLine* line, PairEditParam* param) {
  auto* other = dynamic_cast<DLine*>(param->other);
  if (!other || !param->pick1 || !param->pick2 || !param->point || IsPoint(*line) || IsPoint(*other)) return 0;
  const VPt& x = *param->point;
  const double d1 = other->DistanceToCarrier(line->t1), d2 = other->DistanceToCarrier(line->t2);
  int side = 0;
  if (!SideOfLine(*other, *param->pick1, &side)) return 0;
  const bool c1 = other->IsPointOnSide(line->t1, nullptr, side), c2 = other->IsPointOnSide(line->t2, nullptr, side);
  const double dx = other->DistanceToCarrier(x);
  VPt* moved = nullptr;
  if (c1 && !c2) {
    if (dx > d1) return 0;
    moved = &line->t2;
  } else if (c2 && !c1) {
    if (dx > d2) return 0;
    moved = &line->t1;
  } else if (!c1 && !c2) {
    return 0;
  } else {
    // The line stops short of the other: the end nearer the crossing moves.
    if (dx > std::max(d1, d2)) return 0;
    VPt w = *param->pick1;
    Crossing(line, other, *param->pick1, *param->pick2, &w);
    moved = w.Distance(line->t2) < w.Distance(line->t1) ? &line->t2 : &line->t1;
  }
  const VPt& kept = moved == &line->t1 ? line->t2 : line->t1;
  if (x == kept || !AllFinite({x.x, x.y})) return 0;
  *moved = x;
  return 1;
}

int FilletWithLine(DLine* line, RoundParam* param) {
  auto* other = dynamic_cast<DLine*>(param->other);
  if (!other || !param->pick1 || !param->pick2 || !param->arc || IsPoint(*line) || IsPoint(*other)) return 0;
  DCircle& arc = *param->arc;
  const double r = arc.radius;
  if (!(r > 0.0)) return 0;
  DLine l1, l2;
  if (!MovedTowards(*line, *param->pick2, r, &l1) || !MovedTowards(*other, *param->pick1, r, &l2)) return 0;
  // Parallel lines have no corner to round.
  if (!Crossing(&l1, &l2, *param->pick1, *param->pick2, &arc.centre)) return 0;
  if (!AngleAtLine(*line, *param->pick2, &arc.start) || !AngleAtLine(*other, *param->pick1, &arc.end)) return 0;
  if (!HasFiniteGeometry(arc)) return 0;

  VPt onLine, onOther;
  PolarPoint(onLine, arc.centre, r, arc.start);
  PolarPoint(onOther, arc.centre, r, arc.end);
  if (!JoinBoth(line, other, param->pick1, param->pick2, &onLine, &onOther, &JoinWithLine, &JoinWithLine)) return 0;
  const bool lt = arc.end < arc.start;
  const bool gt = std::fabs(arc.start.Degrees() - arc.end.Degrees()) > 180.0;
  if (lt != gt) std::swap(arc.start, arc.end);
  return 1;
}

int ChamferWithLine(DLine* line, ChamferParam* param) {
  auto* other = dynamic_cast<DLine*>(param->other);
  if (!other || !param->pick1 || !param->pick2 || !param->chamfer || !param->angle || IsPoint(*line) ||
      IsPoint(*other) || !(param->distance > 0.0))
    return 0;
  const double d = param->distance;
  VPt corner;
  if (!Crossing(line, other, *param->pick1, *param->pick2, &corner)) return 0;
  int s = 0, e = 0;
  if (!SideOfLine(*other, *param->pick1, &s) || !SideOfLine(*line, *param->pick2, &e)) return 0;
  const bool c1 = other->IsPointOnSide(line->t1, nullptr, s), c2 = other->IsPointOnSide(line->t2, nullptr, s);

  // The chamfer starts on the kept part of this line and turns towards the
  // other line's kept side.
  Angle direction = Angle::OfDirection(line->t2, line->t1);
  bool backwards;
  if (c1 && c2)
    backwards = corner.Distance(line->t2) < corner.Distance(line->t1);
  else
    backwards = !(c2 && !c1);
  DLine& chamfer = *param->chamfer;
  PolarPoint(chamfer.t1, corner, backwards ? -d : d, direction);
  const bool turnLeft = backwards == (e > 0);
  direction += turnLeft ? *param->angle : -*param->angle;
  PolarPoint(chamfer.t2, chamfer.t1, d, direction);
  // A chamfer parallel to the other line never reaches it.
  if (!Crossing(&chamfer, other, chamfer.t2, *param->pick2, &chamfer.t2)) return 0;
  // At a corner wider than 180 degrees less the angle the chamfer's carrier
  // meets the other line behind the corner, on the part the user drops:
  // joining there would lengthen that line through the corner.
  if (e != 0 && !line->IsPointOnSide(chamfer.t2, nullptr, e)) return 0;
  if (!HasFiniteGeometry(chamfer)) return 0;

  VPt start = chamfer.t1, end = chamfer.t2;
  return JoinBoth(line, other, param->pick1, param->pick2, &start, &end, &JoinWithLine, &JoinWithLine);
}

}  // namespace line_ops

/*
 * Builds a fillet arc of the record's radius that touches a circle and a line, or two circles. Its
 * centre is the crossing, nearest the picks, of offset copies of both objects: a circle's radius
 * grown or shrunk by the fillet radius, or the line shifted by it. The arc's ends are the
 * directions from that centre to the two touching points. JoinBoth then joins both objects to
 * those points, and OrderFilletEnds sets the arc's direction last.
 */
#include "model/objects/circle_fillets.h"

#include <cmath>

#include "model/geometry_constants.h"
#include "model/objects/circle_joins.h"
#include "model/objects/circle_points.h"
#include "model/objects/conic_intersections.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/join_both.h"
#include "model/objects/line_side.h"
#include "model/objects/object_geometry.h"
#include "model/pairs/isect_param.h"
#include "model/pairs/pair_params.h"
#include "model/point_transforms.h"

namespace {

bool HasPicks(const RoundParam& param) { return param.pick1 && param.pick2 && param.arc; }

DCircle WholeCircle(const VPt& centre, double radius) {
  DCircle circle;
  circle.centre = centre;
  circle.radius = radius;
  circle.end = Angle360;
  return circle;
}

VPt ArcPoint(const DCircle& arc, const Angle& angle) {
  return VPt(arc.centre.x + arc.radius * angle.Cos(), arc.centre.y + arc.radius * angle.Sin());
}

// Brings the angle above 0 by whole turns.
Angle NotNegative(Angle angle) {
  while (angle < Angle0) angle += Angle360;
  return angle;
}

// The fillet arc's angle at the tangent point on a circle: from the circle's
// centre towards the arc's centre, turned back when the fillet lies outside
// that circle. Refused when the fillet lies inside a circle too small for it.
bool AngleAtCircle(const DCircle& circle, const DCircle& arc, bool filletOutside, Angle* angle) {
  *angle = Angle::OfDirection(arc.centre, circle.centre);
  // When the fillet lies inside, the direction from the circle's centre to the arc's centre
  // already points at the touching point, and the circle must be no smaller than the arc (within
  // 1e-6). When it lies outside, the touching point lies the opposite way from the arc's centre.
  if (!filletOutside) {
    if (circle.radius < arc.radius - 1e-6) return false;
  } else {
    *angle -= Angle180;
  }
  *angle = NotNegative(*angle);
  return true;
}

// The arc sweeps at most half a turn counter-clockwise from start to end.
void OrderFilletEnds(DCircle* arc) {
  const bool lt = arc->end < arc->start;
  const bool gt = std::fabs(arc->start.Degrees() - arc->end.Degrees()) > 180.0;
  // Swaps only when exactly one test holds. Start 350 and end 10 give lt true and a gap of 340, so
  // they stay as an arc across 0. Start 90 and end 30 give lt true and a gap of 60, so they become
  // 30..90.
  if (lt != gt) std::swap(arc->start, arc->end);
}

// The fillet's centre between this circle and the line, on the side of the
// picks: on the circle of radius r +- f and on the line moved by f.
bool CentreWithLine(const DCircle& circle, const DLine& line, const RoundParam& param, int pickSide) {
  DCircle& arc = *param.arc;
  const double f = arc.radius;
  const bool outside = circle_ops::SideOfPoint(circle, *param.pick2) == 1;
  // When SideOfPoint gives 1 for pick2, the centre lies r+f from the circle's centre, otherwise
  // r-f; radius 10 with fillet 2 gives 12 or 8.
  const double r = outside ? circle.radius + f : circle.radius - f;
  if (r < 1e-6) return false;
  DCircle offsetCircle = WholeCircle(circle.centre, r);
  Angle towards = Angle::OfDirection(line.t2, line.t1);
  // The line is shifted by f at right angles to its T1-to-T2 direction, turned -90 or +90 by the
  // side that SideOfLine gave for pick1.
  towards += pickSide < 1 ? -Angle90 : Angle90;
  VPt shift;
  PolarPoint(shift, VPt(), f, towards);
  DLine offsetLine(line.t1 + shift, line.t2 + shift);
  arc.centre = *param.pick1;
  VPt otherPick = *param.pick2;
  IsectParam isect;
  isect.pick1 = &arc.centre;
  isect.pick2 = &otherPick;
  isect.other = &offsetCircle;
  line_ops::IntersectCircle(&offsetLine, &isect);
  if (isect.code == 0) return false;
  arc.centre = isect.chosen;
  return true;
}

bool CentreWithCircle(const DCircle& circle, const DCircle& other, const RoundParam& param) {
  DCircle& arc = *param.arc;
  const double f = arc.radius;
  const double r1 = circle.radius + (circle_ops::SideOfPoint(circle, *param.pick2) == 1 ? f : -f);
  const double r2 = other.radius + (circle_ops::SideOfPoint(other, *param.pick1) == 1 ? f : -f);
  if (r1 < 1e-6 || r2 < 1e-6) return false;
  DCircle first = WholeCircle(circle.centre, r1), second = WholeCircle(other.centre, r2);
  arc.centre = *param.pick1;
  VPt otherPick = *param.pick2;
  IsectParam isect;
  isect.pick1 = &arc.centre;
  isect.pick2 = &otherPick;
  isect.other = &second;
  circle_ops::IntersectCircle(&first, &isect);
  if (isect.code == 0) return false;
  arc.centre = isect.chosen;
  return true;
}

}  // namespace

namespace circle_ops {

int FilletWithLine(DCircle* circle, RoundParam* param) {
  auto* line = dynamic_cast<DLine*>(param->other);
  if (!line || line->t1 == line->t2 || !HasPicks(*param) || !(param->arc->radius > 0.0)) return 0;
  int pickSide = 0;
  if (!SideOfLine(*line, *param->pick1, &pickSide)) return 0;  // a zero-length line
  if (!CentreWithLine(*circle, *line, *param, pickSide)) return 0;
  DCircle& arc = *param->arc;

  const bool outside = SideOfPoint(*circle, *param->pick2) == 1;
  if (!AngleAtCircle(*circle, arc, outside, &arc.start)) return 0;
  // The end at the line points at right angles to the line, turned opposite to the shift of the
  // offset line, back from the centre to the line.
  arc.end = Angle::OfDirection(line->t2, line->t1) + (pickSide < 1 ? Angle90 : -Angle90);
  arc.end.Normalize();
  if (!HasFiniteGeometry(arc)) return 0;

  VPt onCircle = ArcPoint(arc, arc.start), onLine = ArcPoint(arc, arc.end);
  // A refused join refuses the fillet after the arc's centre and ends have been written.
  if (!JoinBoth(circle, line, param->pick1, param->pick2, &onCircle, &onLine, &JoinWithLine,
                &line_ops::JoinWithCircle))
    return 0;
  OrderFilletEnds(&arc);
  return 1;
}

int FilletWithCircle(DCircle* circle, RoundParam* param) {
  auto* other = dynamic_cast<DCircle*>(param->other);
  if (!other || other == circle || !HasPicks(*param) || !(param->arc->radius > 0.0)) return 0;
  if (!CentreWithCircle(*circle, *other, *param)) return 0;
  DCircle& arc = *param->arc;
  // Each circle's side test uses the opposite pick, as r1 and r2 do in CentreWithCircle, so the
  // touching angles match the offset radii that placed the centre.
  if (!AngleAtCircle(*circle, arc, SideOfPoint(*circle, *param->pick2) == 1, &arc.start)) return 0;
  if (!AngleAtCircle(*other, arc, SideOfPoint(*other, *param->pick1) == 1, &arc.end)) return 0;
  if (!HasFiniteGeometry(arc)) return 0;

  VPt onCircle = ArcPoint(arc, arc.start), onOther = ArcPoint(arc, arc.end);
  if (!JoinBoth(circle, other, param->pick1, param->pick2, &onCircle, &onOther, &JoinWithCircle, &JoinWithCircle))
    return 0;
  OrderFilletEnds(&arc);
  return 1;
}

}  // namespace circle_ops

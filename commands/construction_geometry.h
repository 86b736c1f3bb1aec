#pragma once
// The geometry of the figure, circle and ellipse commands, apart from any
// window, so that each rule can be checked on its own.

#include <vector>

#include "model/angle.h"
#include "model/vpt.h"

namespace construction {

// The rectangle through the corners p and q (vertices are replaced): p, (q.x, p.y), q, (p.x, q.y).
void RectangleThrough(const VPt& p, const VPt& q, std::vector<VPt>& vertices);
// The rectangle from corner c with the sizes taken as they are (negative
// sizes go left or down).
void RectangleFrom(const VPt& c, double width, double height, std::vector<VPt>& vertices);
// The regular n-gon with the side a->b, lying to its left, counter-
// clockwise. vertices is resized to n.
void PolygonOnSide(const VPt& a, const VPt& b, int n, std::vector<VPt>& vertices);
// The regular n-gon about the centre whose first vertex is `first`,
// counter-clockwise.
void PolygonAboutCentre(const VPt& centre, const VPt& first, int n, std::vector<VPt>& vertices);
// Whether every vertex is finite and not all of them coincide.
bool IsDrawableFigure(const std::vector<VPt>& vertices);

struct Circle {
  VPt centre;
  double radius = 0;
};

// The circle through three points; radius 0 and centre p1 when they lie on
// one line. The centre is solved relative to p2, so that points far from
// the origin and nearly level lose no digits.
Circle CircleThrough(const VPt& p1, const VPt& p2, const VPt& p3);
// The circle of the radius through p1 and p2 whose centre lies left of
// p1->p2; false (and centre p1) when the points coincide, lie farther than
// twice the radius apart, or the radius is not a positive finite number.
bool CircleOfRadiusThrough(const VPt& p1, const VPt& p2, double radius, Circle& out);

// The arc angles from the direction of `from` to that of `to` seen from
// the centre; equal directions give the whole circle, reversed exchanges
// the ends.
void ArcBetween(const VPt& centre, const VPt& from, const VPt& to, bool reversed, Angle& start, Angle& end);
// The arc of a three-point circle: from one of p1, p2 to the other,
// counter-clockwise through p3.
void ArcThrough(const VPt& centre, const VPt& p1, const VPt& p2, const VPt& p3, Angle& start, Angle& end);

struct EllipseAxes {
  Angle inclination;  // in [0, 180]
  double a = 0;
  double b = 0;
};
// The ellipse about the centre with the end of one semi-axis at axisPoint
// and the other fixed by the distance of `second` from that axis.
EllipseAxes EllipseFromPoints(const VPt& centre, const VPt& axisPoint, const VPt& second);
// The arc angles of an ellipse, measured from its major axis, each in
// [0, 360]; equal angles give the whole ellipse.
void EllipseArcBetween(const VPt& centre, const Angle& inclination, const VPt& from, const VPt& to, bool reversed,
                       Angle& start, Angle& end);

bool IsFinite(const VPt& p);

}  // namespace construction

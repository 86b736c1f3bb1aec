/*
 * Geometry helpers for the figure, circle and ellipse commands: rectangles and regular polygons
 * written into a vertex vector, circles from three points or from a radius and a chord, and the
 * start and end angles of circular and elliptical arcs. Each function reads only its arguments and
 * writes its results through its return value or reference parameters. Degenerate input gets a
 * fixed answer rather than an exception: a zero radius, the whole circle from Angle0 to Angle360,
 * or a false result.
 */
#include "commands/construction_geometry.h"

#include <cmath>
#include <utility>

#include "model/geometry_constants.h"
#include "model/point_transforms.h"

namespace construction {

bool IsFinite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void RectangleThrough(const VPt& p, const VPt& q, std::vector<VPt>& vertices) {
  vertices.assign({p, VPt(q.x, p.y), q, VPt(p.x, q.y)});
}

void RectangleFrom(const VPt& c, double width, double height, std::vector<VPt>& vertices) {
  vertices.assign({c, VPt(c.x + width, c.y), VPt(c.x + width, c.y + height), VPt(c.x, c.y + height)});
}

void PolygonOnSide(const VPt& a, const VPt& b, int n, std::vector<VPt>& vertices) {
  // An n below 1 empties the vector; an n of 1 resizes it to one vertex and returns without
  // setting it.
  vertices.resize(n > 0 ? static_cast<size_t>(n) : 0);
  if (n < 2) return;
  vertices[0] = a;
  vertices[1] = b;
  const double side = a.Distance(b);
  Angle direction = Angle::OfDirection(b, a);
  // Each next vertex turns the direction by 360/n. For a square on (0,0)->(1,0) the turn is 90
  // degrees, giving (1,1) and then (0,1).
  const Angle step = Angle360 / n;
  for (int i = 2; i < n; ++i) {
    direction += step;
    PolarPoint(vertices[i], vertices[i - 1], side, direction);
  }
}

void PolygonAboutCentre(const VPt& centre, const VPt& first, int n, std::vector<VPt>& vertices) {
  // The vertices lie on the circle through first about the centre, each 360/n further on; an n of
  // 1 gives only first.
  vertices.resize(n > 0 ? static_cast<size_t>(n) : 0);
  if (n < 1) return;
  vertices[0] = first;
  const double radius = centre.Distance(first);
  Angle direction = Angle::OfDirection(first, centre);
  const Angle step = Angle360 / n;
  for (int i = 1; i < n; ++i) {
    direction += step;
    PolarPoint(vertices[i], centre, radius, direction);
  }
}

// An empty vector gives false without reading front(). All points within 1e-6 of the first also
// count as not drawable.
bool IsDrawableFigure(const std::vector<VPt>& vertices) {
  bool apart = false;
  for (const VPt& v : vertices) {
    if (!IsFinite(v)) return false;
    if (v.Distance(vertices.front()) > 1e-6) apart = true;
  }
  return apart;
}

Circle CircleThrough(const VPt& p1, const VPt& p2, const VPt& p3) {
  // u and v are the other two points seen from p2; the centre x (from p2)
  // satisfies 2 u.x = |u|^2 and 2 v.x = |v|^2.
  const double a = p1.x - p2.x, b = p1.y - p2.y;
  const double c = p3.x - p2.x, d = p3.y - p2.y;
  const double det = a * d - b * c;
  // Only exactly collinear points take this branch; nearly collinear ones give a very large
  // radius.
  if (det == 0.0) return Circle{p1, 0.0};
  const double uu = a * a + b * b, vv = c * c + d * d;
  // Cramer's rule on the 2x2 system. For example, p1 (2,0), p2 (0,0), p3 (0,2) give det 4, uu = vv
  // = 4, offset (1,1) and radius sqrt 2.
  const VPt offset((uu * d - vv * b) / (2.0 * det), (a * vv - c * uu) / (2.0 * det));
  return Circle{p2 + offset, std::hypot(offset.x, offset.y)};
}

bool CircleOfRadiusThrough(const VPt& p1, const VPt& p2, double radius, Circle& out) {
  // The fallback is written first, so every false return leaves centre p1 and radius 0.
  out = Circle{p1, 0.0};
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double chord = std::hypot(dx, dy);
  const double half = chord / 2.0;
  // Written without squares of the radius: a huge radius must not
  // overflow into a centre at infinity.
  if (!(radius > 0.0) || !std::isfinite(radius) || !(chord > 0.0) || !std::isfinite(chord) || half > radius)
    return false;
  // Equal to sqrt(r^2 - h^2), but no square of a huge r is ever formed.
  const double rise = std::sqrt(radius - half) * std::sqrt(radius + half);
  // The chord's midpoint moved a distance rise along the left normal (-dy, dx)/chord.
  const VPt centre(p1.x + dx / 2.0 - rise * dy / chord, p1.y + dy / 2.0 + rise * dx / chord);
  if (!IsFinite(centre)) return false;
  out = Circle{centre, radius};
  return true;
}

void ArcBetween(const VPt& centre, const VPt& from, const VPt& to, bool reversed, Angle& start, Angle& end) {
  start = Angle::OfDirection(from, centre);
  end = Angle::OfDirection(to, centre);
  // Coinciding directions give the whole circle rather than an empty arc.
  if (start == end) {
    start = Angle0;
    end = Angle360;
  } else if (reversed) {
    std::swap(start, end);
  }
}

void ArcThrough(const VPt& centre, const VPt& p1, const VPt& p2, const VPt& p3, Angle& start, Angle& end) {
  start = Angle::OfDirection(p1, centre);
  end = Angle::OfDirection(p2, centre);
  if (start == end) {
    start = Angle0;
    end = Angle360;
    return;
  }
  // If p3's direction is not between start and end, the other way round between them passes
  // through p3, so the ends are exchanged.
  if (!Angle::OfDirection(p3, centre).IsBetween(start, end)) std::swap(start, end);
}

EllipseAxes EllipseFromPoints(const VPt& centre, const VPt& axisPoint, const VPt& second) {
  EllipseAxes axes;
  const VPt axis = axisPoint - centre;
  axes.inclination = Angle::OfVector(axis);
  // Inclinations above 180 are folded back by a half turn, because an axis and its reverse lie on
  // the same line.
  if (axes.inclination > Angle180) axes.inclination -= Angle180;
  axes.a = std::hypot(axis.x, axis.y);
  const VPt s = second - centre;
  // The distance of the second point from the axis line; without an axis
  // the line is level.
  axes.b = axes.a > 0.0 ? std::fabs(axis.x * s.y - axis.y * s.x) / axes.a : std::fabs(s.y);
  return axes;
}

void EllipseArcBetween(const VPt& centre, const Angle& inclination, const VPt& from, const VPt& to, bool reversed,
                       Angle& start, Angle& end) {
  // Both angles are measured from the ellipse's axis and normalized before they are compared.
  start = (Angle::OfDirection(from, centre) - inclination).Normalize();
  end = (Angle::OfDirection(to, centre) - inclination).Normalize();
  if (start == end) {
    start = Angle0;
    end = Angle360;
  } else if (reversed) {
    std::swap(start, end);
  }
}

}  // namespace construction

/*
 * Turns measured points or objects and a position point into the geometry and value text of a
 * DDimension. LayoutLinear is the core: chain and baseline links first derive a reference point
 * and a position from the previous dimension and then call it, and radius and diameter layouts do
 * the same with points on the circle. Angle and arc-length layouts put the ends on an arc around
 * the vertex or centre instead, and share ExtendArcTo for positions outside the swept range.
 * Lengths are printed through the drawing scale, angles unscaled.
 */
#include "commands/dimension_layout.h"

#include <cmath>
#include <numbers>

#include "annotation/dimension/d_dimension.h"
#include "commands/annotation_defaults.h"
#include "commands/dimension_value.h"
#include "model/angle.h"
#include "model/defaults/dim_info.h"
#include "model/isect/segment_intersection.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_side.h"

namespace {

// In degrees when directions are compared, and in drawing units for the projection test that
// starts a run-on before the first end.
constexpr double kTolerance = 1e-6;
// Marks' run-on beyond the dimension line's far end, in mark sizes.
constexpr double kRunOn = 1.5;

VPt operator*(const VPt& v, double k) { return VPt(v.x * k, v.y * k); }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
VPt U(double degrees) { return VPt(std::cos(Radians(degrees)), std::sin(Radians(degrees))); }
double Direction(const VPt& from, const VPt& to) { return Angle::OfDirection(to, from).Degrees(); }
double Dot(const VPt& a, const VPt& b) { return a.x * b.x + a.y * b.y; }
double Length(const VPt& v) { return std::hypot(v.x, v.y); }
// Directions in (90, 270] are reversed: 180 and 270 are, 90 is not, so ReadableDirection turns 180
// into 0 and 270 into 90.
bool Reversed(double a) { return a > 90.0 && a <= 270.0; }

void SetTextDirection(DDimension& dimension, double degrees) { dimension.text.angle = Angle(degrees, true); }

// The signed extension-line length of one line of an angle dimension:
// from the arc of radius r back to the line's nearer end along the ray.
double AngleExtension(const DLine& line, const VPt& vertex, double ray, double r) {
  // A ray matching exactly one end's direction means that end lies on the measured ray; with d1 =
  // 3 and r = 5 the extension line is 2, and an end beyond the arc gives 0.
  const double t1 = Direction(vertex, line.t1), t2 = Direction(vertex, line.t2);
  const double d1 = Length(line.t1 - vertex), d2 = Length(line.t2 - vertex);
  if (std::fabs(ray - t1) < kTolerance && std::fabs(ray - t2) > kTolerance) return d1 <= r ? r - d1 : 0.0;
  if (std::fabs(ray - t1) > kTolerance && std::fabs(ray - t2) < kTolerance) return d2 <= r ? r - d2 : 0.0;
  // Both or neither end on the ray: a line wholly beyond the arc gets a negative length (nearer 8,
  // r 5 gives -3), one wholly inside a positive one.
  const double nearer = std::min(d1, d2), farther = std::max(d1, d2);
  if (nearer >= r) return r - nearer;  // the arc lies on the vertex side
  if (farther <= r) return r - farther;
  return 0.0;  // the arc crosses the line
}

// Runs the arc of an angular dimension on to a position beyond its ends:
// the nearer end is extended to the position, the other gets a run-on.
void ExtendArcTo(DDimension& dimension, double s, double e, double sweep, double ac, double r) {
  // t is the counter-clockwise angle from the arc's end to the position, and comparing it with 180
  // - sweep/2 picks the nearer end. With s 0, e 90 and ac 120, t is 30 and extension2 is a
  // 30-degree arc; with ac 330, t is 240, so the start is extended by back = 30 degrees.
  double t = ac - e;
  if (ac < e) t += 360.0;
  if (t + sweep / 2 < 180.0) {
    dimension.extension1 = kRunOn * dimension.GetMarkSize();
    dimension.extension2 = Radians(t) * r;
  } else {
    double back = s - ac;
    if (back < 0) back += 360.0;
    dimension.extension1 = Radians(back) * r;
    dimension.extension2 = kRunOn * dimension.GetMarkSize();
  }
}

}  // namespace

double ReadableDirection(double degrees) { return Reversed(degrees) ? degrees - 180.0 : degrees; }

bool IsWholeCircle(const DCircle& circle) { return circle.start.Degrees() == 0.0 && circle.end.Degrees() == 360.0; }

void LayoutLinear(DDimension& dimension, const VPt& second, const VPt& position, int orientation, bool slide,
                  Info::DimInfo& defaults) {
  // In horizontal or vertical mode the second point is projected onto R's horizontal or vertical:
  // R (0,0) and second (8,3) in horizontal mode measure Q = (8,0), length 8 along direction 0.
  const VPt R = dimension.refPoint;
  const VPt& C = position;
  VPt Q = second;
  if (orientation == kHorizontal) Q.y = R.y;
  if (orientation == kVertical) Q.x = R.x;
  const double a = Direction(R, Q);
  const VPt u = U(a);

  // Distance of the position from the measured line.
  double d;
  // Axis-parallel directions take the plain coordinate difference; any other uses the cross
  // product of u with the position's offset, its perpendicular distance from the line through R.
  if (std::fabs(a) < kTolerance || std::fabs(a - 180.0) < kTolerance) {
    d = std::fabs(R.y - C.y);
  } else if (std::fabs(a - 90.0) < kTolerance) {
    d = std::fabs(R.x - C.x);
  } else {
    const VPt c = C - R;
    d = std::fabs(u.x * c.y - u.y * c.x);
  }
  const double L = Length(Q - R);

  // The dimension line starts on the position's side (the right-hand one
  // on a tie).
  const VPt left = R + U(a + 90.0) * d, right = R + U(a - 90.0) * d;
  // The two candidate starts lie d from R on either perpendicular; the one nearer the position
  // wins.
  const VPt start = Length(left - C) < Length(right - C) ? left : right;
  dimension.end1 = start - R;
  dimension.end2 = dimension.end1 + u * L;

  if (orientation == kAligned) {
    dimension.extLineLength1 = dimension.extLineLength2 = d;
  } else {
    const bool horizontal = orientation == kHorizontal;
    double first = horizontal ? C.y - R.y : C.x - R.x;
    double last = horizontal ? C.y - second.y : C.x - second.x;
    const double r = horizontal ? R.y : R.x, p = horizontal ? second.y : second.x;
    // The signed gaps from each measured point to the position are negated when both are negative,
    // or when their signs differ and R lies past the second point. So first is non-negative unless
    // last is zero: R.y 0, second.y 10 and position.y -5 give -5 and -15, stored as 5 and 15.
    if ((first < 0 && last < 0) || (first * last < 0 && r > p)) {
      first = -first;
      last = -last;
    }
    dimension.extLineLength1 = first;
    dimension.extLineLength2 = last;
  }

  SetTextDirection(dimension, ReadableDirection(a));
  dimension.text.text = Vexa::String(LinearValueText(L, defaults).c_str());
  dimension.text.refPoint = dimension.end1 + u * (L / 2);
  dimension.text.alignment = 2;
  dimension.extension1 = dimension.extension2 = 0.0;

  // Beyond either end the line runs out to the position and the value
  // follows it there.
  const double q = Dot(Q - R, u), c = Dot(C - R, u);
  if (c > q) {
    dimension.extension1 = kRunOn * dimension.GetMarkSize();
    dimension.extension2 = c - q;
    dimension.text.alignment = Reversed(a) ? 0 : 1;
    dimension.text.refPoint = dimension.end1 + u * (dimension.extension2 + L);
  } else if (c < -kTolerance) {
    dimension.extension1 = -c;
    dimension.extension2 = kRunOn * dimension.GetMarkSize();
    dimension.text.alignment = Reversed(a) ? 1 : 0;
    dimension.text.refPoint = dimension.end1 - u * dimension.extension1;
  }
  if (slide) dimension.text.refPoint = dimension.end1 + u * c;
}

void LayoutChainLink(DDimension& link, const DDimension& previous, double chainDirection, const VPt& next,
                     int orientation, bool slide, Info::DimInfo& defaults) {
  // C is the previous link's second end in drawing coordinates, and p the step from C to next
  // projected on the chain direction. With direction 0, C (10,5) and next (16,0), p is 6 and R
  // becomes (10,0).
  const VPt C = previous.refPoint + previous.end2;
  const double b = Direction(C, next);
  const double p = std::fabs(std::cos(Radians(chainDirection - b))) * Length(next - C);
  link.refPoint = next - U(chainDirection) * p;
  LayoutLinear(link, next, C, orientation, slide, defaults);
  link.extLineLength1 = 0.0;  // the previous link's second one stands there
}

void LayoutBaselineLink(DDimension& dimension, const DDimension& previous, double offsetDirection,
                        double measuringDirection, const VPt& next, int orientation, bool slide,
                        Info::DimInfo& defaults) {
  const VPt C = previous.refPoint + previous.end1 + U(offsetDirection) * BaselineOffset(defaults);
  const VPt R = previous.refPoint;
  const double b = Direction(C, next);
  // along and across split the step from C to next parallel and perpendicular to the measuring
  // direction; P, along from R, is the measured point. R (0,0), C (0,15), next (30,2) in direction
  // 0 give along 30, across 13 and P (30,0).
  const double along = std::fabs(std::cos(Radians(measuringDirection - b))) * Length(next - C);
  const double across = std::fabs(std::sin(Radians(measuringDirection - b))) * Length(next - C);
  const VPt P = R + U(measuringDirection) * along;
  dimension.refPoint = R;
  LayoutLinear(dimension, P, C, orientation, slide, defaults);
  // The second extension line reaches the point given, on whichever side
  // of the dimension line it lies.
  DLine line(R + dimension.end1, R + dimension.end2);
  int sideNext = 0, sideP = 0;
  const bool sided = SideOfLine(line, next, &sideNext) && SideOfLine(line, P, &sideP);
  // When either side cannot be determined, the length stays positive.
  dimension.extLineLength2 = (!sided || sideNext == sideP) ? across : -across;
}

bool LinesMeet(const DLine& first, const DLine& second) {
  VPt crossing;
  if (&first == &second) return false;
  const int code = IntersectSegments(first.t1, first.t2, second.t1, second.t2, &crossing, true);
  return code != kSegParallel && code != kSegCollinear;
}

bool LayoutAngle(DDimension& dimension, const DLine& first, const DLine& second, const VPt& firstPick,
                 const VPt& secondPick, const VPt& position, int sector, bool slide, Info::DimInfo& defaults) {
  if (&first == &second) return false;
  VPt V;
  const int code = IntersectSegments(first.t1, first.t2, second.t1, second.t2, &V, true);
  if (code == kSegParallel || code == kSegCollinear) return false;

  dimension.refPoint = V;
  const double a1 = Direction(V, firstPick), a2 = Direction(V, secondPick), ac = Direction(V, position);
  const double r = Length(position - V);
  dimension.extension1 = dimension.extension2 = 0.0;

  double s = a1, e = a2;
  const DLine* startLine = &first;
  const DLine* endLine = &second;
  // Sector 1 swaps start and end with their lines, so the sweep always counts counter-clockwise
  // from s to e: picks at 30 and 120 degrees give 90 in sector 0 and 270 in sector 1.
  if (sector == 1) {
    std::swap(s, e);
    std::swap(startLine, endLine);
  }
  double sweep = e - s;
  if (e < s) sweep += 360.0;

  dimension.extLineLength1 = AngleExtension(*startLine, V, s, r);
  dimension.extLineLength2 = AngleExtension(*endLine, V, e, r);

  const double m = s + sweep / 2;
  double across = m + 90.0;
  if (across > 360.0) across -= 360.0;
  SetTextDirection(dimension, ReadableDirection(across));
  dimension.text.refPoint = U(m) * r;
  dimension.text.alignment = 2;
  dimension.end1 = U(s) * r;
  dimension.end2 = U(e) * r;

  // When e < s the range wraps through 0, so only directions between e and s lie outside. With s
  // 30, e 120 and ac 200 the position is outside: the arc runs on to it and the text sits there.
  const bool outside = e < s ? (e < ac && ac < s) : (e > s && (ac > e || ac < s));
  if (outside) {
    ExtendArcTo(dimension, s, e, sweep, ac, r);
    SetTextDirection(dimension, ReadableDirection(ac + 90.0));
    dimension.text.refPoint = position - V;
    dimension.text.alignment = 2;
  }
  dimension.text.text = Vexa::String(FormatAngleValue(sweep, defaults.precision, defaults.cut != 0).c_str());
  if (slide) {
    dimension.text.refPoint = position - V;
    SetTextDirection(dimension, ReadableDirection(ac + 90.0));
  }
  return true;
}

void LayoutCircle(DDimension& dimension, const VPt& centre, double radius, int circleMode, const VPt& position,
                  int& orientation, VPt& diameterEnd, bool slide, Info::DimInfo& defaults) {
  const VPt& M = centre;
  const VPt& C = position;
  const double rho = radius;
  // Radius modes measure aligned from the centre to the circle point towards the position, so the
  // length is rho; the centre end gets no run-on.
  if (circleMode != kDiameter) {
    orientation = kAligned;
    dimension.refPoint = M;
    diameterEnd = M + U(Direction(M, C)) * rho;
    LayoutLinear(dimension, diameterEnd, C, orientation, slide, defaults);
    dimension.visibleMarks = 1;  // the mark at the circle only
    dimension.extension1 = 0.0;
    return;
  }
  dimension.visibleMarks = 2;
  const double delta = Length(C - M);
  // With centre (0,0) and rho 5, position (2,9) lies above: horizontal diameter from (-5,0) to
  // (5,0). Position (9,9) matches neither test and keeps the last refPoint and diameterEnd, unless
  // the orientation was aligned.
  const bool aboveOrBelow = (C.y < M.y - rho || C.y > M.y + rho) && M.x - rho < C.x && C.x < M.x + rho;
  const bool beside = (C.x < M.x - rho || C.x > M.x + rho) && M.y - rho < C.y && C.y < M.y + rho;
  if (delta > rho && aboveOrBelow) {
    orientation = kHorizontal;
    dimension.refPoint = M - VPt(rho, 0);
    diameterEnd = M + VPt(rho, 0);
  } else if (delta > rho && (beside || orientation == kAligned)) {
    // Diagonal positions keep the last diameter; the aligned mode has none
    // and takes the vertical one.
    orientation = kVertical;
    dimension.refPoint = M - VPt(0, rho);
    diameterEnd = M + VPt(0, rho);
  } else if (delta <= rho) {
    orientation = kAligned;
    const double a = Direction(M, C);
    dimension.refPoint = M + U(a) * rho;
    diameterEnd = M + U(a - 180.0) * rho;
  }
  LayoutLinear(dimension, diameterEnd, C, orientation, slide, defaults);
}

void LayoutArcLength(DDimension& dimension, const DCircle& arc, const VPt& position, bool slide,
                     Info::DimInfo& defaults) {
  const VPt& M = arc.centre;
  const double s = arc.start.Degrees(), e = arc.end.Degrees();
  dimension.refPoint = M;
  dimension.extension1 = dimension.extension2 = 0.0;
  const double ac = Direction(M, position);
  double sweep = e - s;
  if (e < s) sweep += 360.0;
  const double r = Length(position - M);
  dimension.end1 = U(s) * r;
  dimension.end2 = U(e) * r;
  dimension.extLineLength1 = dimension.extLineLength2 = r - arc.radius;

  double across = (s + e) / 2 + 90.0;
  if (across > 360.0) across -= 360.0;
  SetTextDirection(dimension, ReadableDirection(across));
  // The plain mean misses an arc that wraps through 0: s 300 and e 60 give 180, outside the arc,
  // so 180 is added.
  double mid = (s + e) / 2;
  if (!Angle(mid, true).IsBetween(arc.start, arc.end)) mid += 180.0;
  dimension.text.refPoint = U(mid) * r;
  dimension.text.alignment = 2;
  // The value is the measured arc's own length, its sweep in radians times its radius, not the
  // length at the position's radius.
  dimension.text.text = Vexa::String(LinearValueText(Radians(sweep) * arc.radius, defaults).c_str());

  if (Angle(ac, true).IsBetween(arc.end, arc.start)) {
    ExtendArcTo(dimension, s, e, sweep, ac, r);
    SetTextDirection(dimension, ReadableDirection(ac + 90.0));
    dimension.text.refPoint = position - M;
    dimension.text.alignment = 2;
  } else if (slide) {
    dimension.text.refPoint = position - M;
    SetTextDirection(dimension, ReadableDirection(ac + 90.0));
  }
}

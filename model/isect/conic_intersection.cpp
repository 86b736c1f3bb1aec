#include "model/isect/conic_intersection.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "model/bounding_box.h"
#include "model/distance_to_segment.h"
#include "model/isect/arc_chords.h"
#include "model/isect/conic_arc.h"
#include "model/isect/segment_intersection.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"

namespace {

constexpr double kSamePoint = 1e-6;

bool Near(const VPt& p, const VPt& q) { return std::fabs(p.x - q.x) <= kSamePoint && std::fabs(p.y - q.y) <= kSamePoint; }

// The point in the conic's own frame, scaled to the unit circle.
VPt ToUnit(const ConicArc& c, const VPt& p) {
  const VPt d = p - c.centre;
  const double cs = c.rotation.Cos(), sn = c.rotation.Sin();
  return VPt((d.x * cs + d.y * sn) / c.a, (-d.x * sn + d.y * cs) / c.b);
}

bool Usable(const ConicArc& c) {
  return c.a > 0.0 && c.b > 0.0 && std::isfinite(c.a) && std::isfinite(c.b) && std::isfinite(c.rotation.Degrees());
}

// A chord that a crossing was found on, and how far its arc piece stands
// off it.
struct Chord {
  VPt from, to;
  double sagitta;
};

// The crossing of a carrier with the curve lies on the arc piece of the
// chord it crossed, so within the sagitta of that chord; a curve point
// farther than twice that from the chord belongs to another crossing, and
// the chord point stays.
bool NearChord(const VPt& p, const Chord& chord) {
  return DistanceToSegment(chord.from, chord.to, p) <= 2.0 * chord.sagitta;
}

VPt Accept(const VPt& chordPoint, const VPt& curvePoint, const Chord& c1, const Chord* c2 = nullptr) {
  if (!std::isfinite(curvePoint.x) || !std::isfinite(curvePoint.y)) return chordPoint;
  return NearChord(curvePoint, c1) && (!c2 || NearChord(curvePoint, *c2)) ? curvePoint : chordPoint;
}

// The crossing of the line's carrier with the conic nearest the chord
// point, in closed form: on the unit circle the carrier's parameter solves
// a quadratic, and the affine map keeps the parameter.
VPt PolishLineConic(const DLine& line, const ConicArc& c, const VPt& chordPoint, const Chord& chord) {
  if (!Usable(c) || line.t1 == line.t2) return chordPoint;
  const VPt u1 = ToUnit(c, line.t1), u2 = ToUnit(c, line.t2);
  const VPt d = u2 - u1;
  const double qa = d.x * d.x + d.y * d.y;
  const double qb = 2.0 * (u1.x * d.x + u1.y * d.y);
  const double qc = u1.x * u1.x + u1.y * u1.y - 1.0;
  const double root = std::sqrt(std::max(0.0, qb * qb - 4.0 * qa * qc));
  // The stable pair of roots.
  const double q = -0.5 * (qb + std::copysign(root, qb));
  const double s1 = q / qa;
  const double s2 = q != 0.0 ? qc / q : s1;
  const VPt v = line.t2 - line.t1;
  const VPt p1(line.t1.x + v.x * s1, line.t1.y + v.y * s1);
  const VPt p2(line.t1.x + v.x * s2, line.t1.y + v.y * s2);
  const VPt& best = chordPoint.Distance(p1) <= chordPoint.Distance(p2) ? p1 : p2;
  return Accept(chordPoint, best, chord);
}

// Two circles in closed form: the crossing nearer the chord point.
VPt PolishCircles(const ConicArc& c1, const ConicArc& c2, const VPt& chordPoint, const Chord& k1, const Chord& k2) {
  const VPt v = c2.centre - c1.centre;
  const double d = std::hypot(v.x, v.y);
  if (d == 0.0) return chordPoint;
  const double along = (c1.a * c1.a - c2.a * c2.a + d * d) / (2.0 * d);
  const double h = std::sqrt(std::max(0.0, c1.a * c1.a - along * along));
  const VPt base(c1.centre.x + v.x * along / d, c1.centre.y + v.y * along / d);
  const VPt off(-v.y * h / d, v.x * h / d);
  const VPt p1 = base + off, p2 = base - off;
  const VPt& best = chordPoint.Distance(p1) <= chordPoint.Distance(p2) ? p1 : p2;
  return Accept(chordPoint, best, k1, &k2);
}

// The implicit equation of the conic (0 on the curve) and its gradient.
double Implicit(const ConicArc& c, const VPt& p, VPt* gradient) {
  const VPt u = ToUnit(c, p);
  const double gx = 2.0 * u.x / c.a, gy = 2.0 * u.y / c.b;  // in the conic's frame
  const double cs = c.rotation.Cos(), sn = c.rotation.Sin();
  *gradient = VPt(gx * cs - gy * sn, gx * sn + gy * cs);
  return u.x * u.x + u.y * u.y - 1.0;
}

// Two conics, one of them an ellipse: Newton steps on both equations.
VPt PolishConics(const ConicArc& c1, const ConicArc& c2, const VPt& chordPoint, const Chord& k1, const Chord& k2) {
  VPt p = chordPoint;
  for (int step = 0; step < 8; ++step) {
    VPt g1, g2;
    const double f1 = Implicit(c1, p, &g1), f2 = Implicit(c2, p, &g2);
    const double det = g1.x * g2.y - g1.y * g2.x;
    if (det == 0.0 || !std::isfinite(det)) return chordPoint;
    const VPt delta((-f1 * g2.y + f2 * g1.y) / det, (-g1.x * f2 + g2.x * f1) / det);
    p += delta;
    if (std::hypot(delta.x, delta.y) <= 1e-15 * (1.0 + std::hypot(p.x, p.y))) break;
  }
  return Accept(chordPoint, p, k1, &k2);
}

VPt PolishPair(const ConicArc& c1, const ConicArc& c2, const VPt& chordPoint, const Chord& k1, const Chord& k2) {
  if (!Usable(c1) || !Usable(c2)) return chordPoint;
  if (c1.a == c1.b && c2.a == c2.b) return PolishCircles(c1, c2, chordPoint, k1, k2);
  return PolishConics(c1, c2, chordPoint, k1, k2);
}

// Whether the point lies on the segment (its parameter in [0, 1], a hair
// of rounding allowed).
bool OnSegment(const DLine& line, const VPt& p) {
  const VPt v = line.t2 - line.t1;
  const double len2 = v.x * v.x + v.y * v.y;
  if (len2 == 0.0) return p == line.t1;
  const double w = ((p.x - line.t1.x) * v.x + (p.y - line.t1.y) * v.y) / len2;
  return w >= -1e-9 && w <= 1.0 + 1e-9;
}

double Reach(const ConicArc& c) { return std::max(std::fabs(c.a), std::fabs(c.b)); }

BoundingBox BoxOf(const ConicArc& c) {
  const double r = Reach(c);
  return BoundingBox(VPt(c.centre.x - r, c.centre.y - r), VPt(c.centre.x + r, c.centre.y + r));
}

}  // namespace

int IntersectLineConic(const DObject* lineObject, const DObject* arcObject, VPt* p1, VPt* p2) {
  const ConicArc arc = ConicArc::Of(arcObject);
  if (!lineObject || typeid(*lineObject) != typeid(DLine)) return 0;
  const auto& line = static_cast<const DLine&>(*lineObject);
  // A carrier farther from the centre than the curve reaches meets no chord.
  const VPt v = line.t2 - line.t1;
  const double len = std::hypot(v.x, v.y);
  if (len > 0.0 && std::fabs(v.x * (arc.centre.y - line.t1.y) - v.y * (arc.centre.x - line.t1.x)) / len > Reach(arc))
    return 0;

  const ArcChords chords = ArcChords::Of(arc);
  VPt found[2];
  int n = 0;
  for (int i = chords.ExtendedBegin(); i < chords.ExtendedEnd() && n < 2; ++i) {
    VPt point;
    const int code = IntersectSegments(chords.From(i), chords.To(i), line.t1, line.t2, &point, false);
    if (!(code & kSegOnFirst)) continue;
    const VPt p = PolishLineConic(line, arc, point, Chord{chords.From(i), chords.To(i), arc.Sagitta()});
    // Beyond an end only the crossing at the end itself belongs to the arc.
    if (chords.IsBeyondEnds(i) && !arc.InRange(p)) continue;
    if (n == 1 && Near(p, found[0])) continue;
    found[n++] = p;
  }
  if (n == 0) return 0;
  int result = 0x100 << (n - 1);
  VPt* out[2] = {p1, p2};
  for (int k = 0; k < n; ++k) {
    *out[k] = found[k];
    if (OnSegment(line, found[k])) result |= 1 << (2 * k);
    if (arc.InRange(found[k])) result |= 2 << (2 * k);
  }
  return result;
}

int IntersectConics(const DObject* first, const DObject* second, VPt* p1, VPt* p2, VPt* p3, VPt* p4) {
  const ConicArc c1 = ConicArc::Of(first), c2 = ConicArc::Of(second);
  if (c1.SameCurve(c2) || !BoxOf(c1).Meets(BoxOf(c2))) return 0;
  const ArcChords chords1 = ArcChords::Of(c1), chords2 = ArcChords::Of(c2);
  VPt found[4];
  int n = 0;
  for (int i = chords1.ExtendedBegin(); i < chords1.ExtendedEnd(); ++i) {
    for (int j = chords2.ExtendedBegin(); j < chords2.ExtendedEnd(); ++j) {
      VPt point;
      const int code =
          IntersectSegments(chords1.From(i), chords1.To(i), chords2.From(j), chords2.To(j), &point, false);
      if ((code & 3) != 3) continue;
      const Chord k1{chords1.From(i), chords1.To(i), c1.Sagitta()};
      const Chord k2{chords2.From(j), chords2.To(j), c2.Sagitta()};
      const VPt p = PolishPair(c1, c2, point, k1, k2);
      // Beyond an end only the crossing at the end itself belongs to the arc.
      if ((chords1.IsBeyondEnds(i) && !c1.InRange(p)) || (chords2.IsBeyondEnds(j) && !c2.InRange(p))) continue;
      if (std::any_of(found, found + n, [&](const VPt& f) { return Near(f, p); })) continue;
      found[std::min(n, 3)] = p;
      if (n < 4) ++n;
      if (n == 4) break;
    }
  }
  if (n == 0) return 0;
  int result = 0x100 << (n - 1);
  VPt* out[4] = {p1, p2, p3, p4};
  for (int k = 0; k < n; ++k) {
    *out[k] = found[k];
    if (c1.InRange(found[k])) result |= 1 << (2 * k);
    if (c2.InRange(found[k])) result |= 2 << (2 * k);
  }
  return result;
}

namespace {

// The box of a whole line, circle or ellipse; false for other classes.
bool CurveBox(const DObject& o, BoundingBox* out) {
  const std::type_info& type = typeid(o);
  if (type == typeid(DLine)) {
    const auto& line = static_cast<const DLine&>(o);
    *out = BoundingBox(VPt(std::min(line.t1.x, line.t2.x), std::min(line.t1.y, line.t2.y)),
                       VPt(std::max(line.t1.x, line.t2.x), std::max(line.t1.y, line.t2.y)));
    return true;
  }
  if (type == typeid(DCircle)) {
    const auto& circle = static_cast<const DCircle&>(o);
    const double r = std::fabs(circle.radius);
    *out = BoundingBox(circle.centre - VPt(r, r), circle.centre + VPt(r, r));
    return true;
  }
  ConicArc arc;
  if (!ConicArc::TryOf(&o, &arc)) return false;
  *out = BoxOf(arc);
  return true;
}

}  // namespace

bool MayCrossOnBoth(const DObject& a, const DObject& b) {
  BoundingBox ba, bb;
  if (!CurveBox(a, &ba) || !CurveBox(b, &bb)) return true;
  return ba.Meets(bb);
}

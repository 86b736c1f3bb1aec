/*
 * Gives the intersection solvers one view of DCircle and DEllipse objects, together with the tests
 * they share. TryOf copies the fields by exact dynamic type, so a subclass of either class is not
 * matched. For a circle it sets a = b = radius and leaves the rotation at its default. Of throws
 * when TryOf fails. InRange tests a point's direction against the angular range in degrees, At and
 * Sagitta serve the chord approximation, and SameCurve detects coinciding curves.
 */
#include "model/isect/conic_arc.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "model/conic/arc_range.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "platform/owl/xmsg.h"

bool ConicArc::TryOf(const DObject* object, ConicArc* arc) {
  if (!object) return false;
  const std::type_info& type = typeid(*object);
  if (type == typeid(DCircle)) {
    const auto* circle = static_cast<const DCircle*>(object);
    *arc = ConicArc();
    arc->centre = circle->centre;
    arc->a = arc->b = circle->radius;
    arc->start = circle->start;
    arc->end = circle->end;
    return true;
  }
  if (type == typeid(DEllipse)) {
    const auto* ellipse = static_cast<const DEllipse*>(object);
    *arc = ConicArc();
    arc->centre = ellipse->centre;
    arc->a = ellipse->a;
    arc->b = ellipse->b;
    arc->rotation = ellipse->rotation;
    arc->start = ellipse->start;
    arc->end = ellipse->end;
    return true;
  }
  return false;
}

ConicArc ConicArc::Of(const DObject* object) {
  ConicArc arc;
  if (!TryOf(object, &arc)) throw xmsg("Fatal error: neither DCircle nor DEllipse.");
  return arc;
}

bool ConicArc::IsWhole() const { return IsWholeArc(start, end); }

bool ConicArc::InRange(const VPt& p) const {
  if (IsWhole()) return true;
  const double s = start.Degrees(), e = end.Degrees();
  if (!std::isfinite(s) || !std::isfinite(e)) return false;
  // Both ends are brought into [0, 360), so that the range becomes from..to with to possibly
  // raised by a turn below.
  const double from = std::fmod(s, 360.0) + (std::fmod(s, 360.0) < 0 ? 360.0 : 0.0);
  double to = std::fmod(e, 360.0) + (std::fmod(e, 360.0) < 0 ? 360.0 : 0.0);
  if (e - s >= 360.0) to = from + 360.0;  // a turn or more holds every point
  else if (from > to) to += 360.0;
  // The direction relative to the start, in [-0.005, 360 - 0.005).
  double d = std::fmod(Angle::OfDirection(p, centre).Degrees() - rotation.Degrees() - from + 0.005, 360.0);
  if (d < 0.0) d += 360.0;
  // Example: a direction of 299.997 degrees with from 300 gives 0.002 after fmod, then d = -0.003,
  // which lies inside the tolerance before the start.
  d -= 0.005;
  return d < (to - from) + 0.005;
}

VPt ConicArc::At(double t) const {
  const double x = a * std::cos(t), y = b * std::sin(t);
  const double c = rotation.Cos(), s = rotation.Sin();
  return VPt(centre.x + x * c - y * s, centre.y + x * s + y * c);
}

double ConicArc::Sagitta() const {
  // Half of kStep gives the sagitta of a 5 degree chord on a circle of the larger semi-axis: r(1 -
  // cos 2.5 degrees), about 0.00095 r.
  return std::max(std::fabs(a), std::fabs(b)) * (1.0 - std::cos(0.08726646259971647 / 2));
}

namespace {

bool Near(double x, double y) { return std::fabs(x - y) <= 1e-6; }

// Whether two axis directions (degrees) agree within 1e-6 rad, half turns
// apart counting as the same axis.
bool SameAxis(double d1, double d2) {
  double d = std::fmod(std::fabs(d1 - d2), 180.0);
  d = std::min(d, 180.0 - d);
  // Example: 10 and 190 degrees give fmod 0, the same axis; 179.9999999 and 0 give
  // min(179.9999999, 1e-7), which is about 1.7e-9 rad.
  return d * 3.141592653589793 / 180.0 <= 1e-6;
}

}  // namespace

bool ConicArc::SameCurve(const ConicArc& o) const {
  if (!Near(centre.x, o.centre.x) || !Near(centre.y, o.centre.y)) return false;
  const bool round = Near(a, b), otherRound = Near(o.a, o.b);
  // A circle matches only a circle of the same radius; the rotation is not compared in that case.
  if (round || otherRound) return round && otherRound && Near(a, o.a);
  const double r = rotation.Degrees(), q = o.rotation.Degrees();
  // An ellipse with a and b swapped and its axis turned a quarter turn is the same curve.
  return (Near(a, o.a) && Near(b, o.b) && SameAxis(r, q)) || (Near(a, o.b) && Near(b, o.a) && SameAxis(r, q + 90.0));
}

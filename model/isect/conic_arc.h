#pragma once
// A circular or elliptic arc as the solvers see it: centre, semi-axes a and
// b (a = b = radius for a circle), rotation, and the polar start and end
// angles of the object's range.

#include "model/angle.h"
#include "model/vpt.h"

class DObject;

struct ConicArc {
  VPt centre;
  double a = 0.0;
  double b = 0.0;
  Angle rotation;
  Angle start;
  Angle end;

  // The arc of a DCircle or DEllipse; throws xmsg "Fatal error: neither
  // DCircle nor DEllipse." for any other object.
  static ConicArc Of(const DObject* object);
  // The same without throwing: false for another class.
  static bool TryOf(const DObject* object, ConicArc* arc);

  bool IsWhole() const;
  bool IsCircle() const { return a == b && rotation.Degrees() == 0.0; }
  // Whether the point lies within the arc's range: its direction from the
  // centre, relative to the rotation, between start and end, 0.005 degrees
  // beyond either end still counting. A whole arc holds every point.
  bool InRange(const VPt& p) const;
  // The point of parametric angle t: centre + R(rotation)(a cos t, b sin t).
  VPt At(double t) const;
  // How far a chord of the approximation may stand off the curve.
  double Sagitta() const;
  // Same centre, semi-axes and rotation within 1e-6 (the ranges may differ).
  bool SameCurve(const ConicArc& other) const;
};

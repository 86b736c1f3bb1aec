#include "model/conic/ellipse_scaling.h"

#include <cmath>
#include <numbers>

#include "model/conic/arc_range.h"
#include "model/geometry_constants.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The direction of the image of the direction psi under (x, y) ->
// (sx x, sy y): atan(sy tan psi / sx), taken in the half-turn that faces the
// same way along x as psi ((-pi/2, pi/2) or (pi/2, 3 pi/2)). The half-turn
// follows the sign of cos psi rather than a comparison of degrees, so exact
// quarter angles, whose tangent is huge but finite, stay in their quadrant.
double ScaledDirection(const Angle& psi, double sx, double sy) {
  const double sign = sx < 0.0 ? -1.0 : 1.0;
  const double r = std::atan2(sign * sy * psi.Sin(), std::fabs(sx) * psi.Cos());
  return r < -kPi / 2 ? r + 2.0 * kPi : r;
}

void Exchange(double* a, double* b) {
  const double t = *a;
  *a = *b;
  *b = t;
}

// Length of the projection of the ellipse's image onto the unit direction
// (dx, dy): for a principal axis of the image, that semi-axis. Computed from
// the mapping itself (scale k along x of the turned ellipse), so flat
// ellipses and a factor of 0 give lengths too.
double SupportLength(double a, double b, double s, double c, double k, double dx, double dy) {
  // Columns of the mapping: k-scaled turned a-axis and b-axis.
  const double ax = k * a * c, ay = a * s;
  const double bx = -k * b * s, by = b * c;
  return std::hypot(ax * dx + ay * dy, bx * dx + by * dy);
}

}  // namespace

void ScaleEllipseAlongX(double a, double b, const Angle& rotation, double k, double* along, double* across,
                        Angle* newRotation) {
  const double s = rotation.Sin(), c = rotation.Cos();
  // The image's quadratic form P x^2 - 2 Q x y + R y^2 = F; its principal
  // axes lie at half the angle atan2(2Q, R - P).
  const double p = a * a * s * s + b * b * c * c;
  const double q = (a * a - b * b) * k * s * c;
  const double r = k * k * (b * b * s * s + a * a * c * c);
  const double d = r - p;
  const double n = std::sqrt(4.0 * q * q + d * d);
  if (n == 0.0) {
    // The image is a circle: every direction is a principal axis.
    *newRotation = rotation;
  } else {
    newRotation->SetRadians(0.5 * std::atan2(2.0 * q / n, d / n));
  }
  const double dx = newRotation->Cos(), dy = newRotation->Sin();
  *along = SupportLength(a, b, s, c, k, dx, dy);
  *across = SupportLength(a, b, s, c, k, -dy, dx);
}

void FoldEllipseRotation(double* a, double* b, Angle* rotation, Angle* start, Angle* end) {
  const bool whole = IsWholeArc(*start, *end);
  rotation->Normalize();
  Angle turn;
  if (*rotation > Angle90 && *rotation <= Angle180) {
    turn = Angle90;
    Exchange(a, b);
  } else if (*rotation > Angle180 && *rotation <= Angle270) {
    turn = Angle180;
  } else if (*rotation > Angle270) {
    turn = Angle270;
    Exchange(a, b);
  }
  *rotation -= turn;
  // A whole ellipse is whole from any axis; moving its 0..360 would make
  // an empty arc of it.
  if (!whole) {
    *start += turn;
    *end += turn;
  }
  start->Normalize();
  end->Normalize();
}

void ScaleEllipse(double* a, double* b, Angle* rotation, Angle* start, Angle* end, double sx, double sy) {
  if (sx == 1.0 && sy == 1.0) return;
  const bool keepEnds = *start == *end || IsWholeArc(*start, *end);
  if (*rotation == Angle0) {
    *a *= sx;
    *b *= sy;
    if (!keepEnds) {
      start->SetRadians(ScaledDirection(*start, sx, sy));
      end->SetRadians(ScaledDirection(*end, sx, sy));
    }
    return;
  }

  FoldEllipseRotation(a, b, rotation, start, end);
  const Angle folded = *rotation;
  double a1, b1;
  Angle rotation1;
  ScaleEllipseAlongX(*a, *b, folded, sx, &a1, &b1, &rotation1);
  // Scaling along y is scaling along x of the ellipse turned back a quarter.
  double a2, b2;
  Angle rotation2;
  ScaleEllipseAlongX(a1, b1, rotation1 - Angle90, sy, &a2, &b2, &rotation2);
  *a = a2;
  *b = b2;
  *rotation = rotation2 + Angle90;

  if (!keepEnds) {
    // The image of each end point's absolute direction, measured from the
    // new a-axis.
    Angle startDirection = *start + folded;
    Angle endDirection = *end + folded;
    start->SetRadians(ScaledDirection(startDirection.Normalize(), sx, sy) - rotation->Radians());
    end->SetRadians(ScaledDirection(endDirection.Normalize(), sx, sy) - rotation->Radians());
  }
  FoldEllipseRotation(a, b, rotation, start, end);
}

void NormalizeEllipseAngles(Angle* rotation, Angle* start, Angle* end) {
  rotation->Normalize();
  if (*rotation > Angle180) {
    *rotation -= Angle180;
    if (!IsWholeArc(*start, *end)) {
      *start += Angle180;
      *end += Angle180;
    }
  }
  start->Normalize();
  end->Normalize();
}

#pragma once
// Angles of a point on an ellipse with semi-axes a (along its own x axis)
// and b: the polar angle is the direction of the point seen from the centre,
// the parametric angle t places it at (a cos t, b sin t).

#include "model/angle.h"

// The parametric angle, in radians, of the ellipse point whose polar angle is
// given. Covers polar angles up to two turns; a negative angle gives the
// negative of its mirror image's result, so the sign of the turn is kept.
// With a or b zero the ellipse is flat and the polar angle is returned.
double ParametricAngle(Angle polar, double a, double b);

// The same, brought into [0, 2 pi] through the degrees of an Angle.
double NormalizedParametricAngle(const Angle& polar, double a, double b);

// Brings an angle in radians into [0, 2 pi] the way Angle::Normalize does.
double NormalizedRadians(double radians);

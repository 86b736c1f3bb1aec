#pragma once
// Exact images of an ellipse (semi-axis a along its rotation, b across it)
// and of an arc of it under scalings, and the normal forms of its angles.
// Arc ends are polar angles measured from the a-axis.

#include "model/angle.h"

// Scales the ellipse and its arc by sx along x and sy along y about the
// centre; the result is the image of the arc. A whole arc stays whole and an
// empty one empty. With a rotation of exactly 0 the semi-axes are multiplied
// by the signed factors.
void ScaleEllipse(double* a, double* b, Angle* rotation, Angle* start, Angle* end, double sx, double sy);

// Describes the same ellipse and arc with a rotation in [0, 90] by turning
// the axes in quarter turns (exchanging a and b for odd ones). Start and end
// are normalised; a whole arc stays whole.
void FoldEllipseRotation(double* a, double* b, Angle* rotation, Angle* start, Angle* end);

// The ellipse (a, b) turned by rotation and then scaled by k along x: its new
// rotation and the semi-axes along and across it. When the image is a
// circle, the rotation is kept.
void ScaleEllipseAlongX(double a, double b, const Angle& rotation, double k, double* along, double* across,
                        Angle* newRotation);

// Brings the rotation into [0, 180] (a half turn moves the arc ends along,
// unless the arc is whole) and normalises start and end.
void NormalizeEllipseAngles(Angle* rotation, Angle* start, Angle* end);

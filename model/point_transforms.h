#pragma once
// Moving single points the way the transform methods move objects.

#include "model/angle.h"
#include "model/vpt.h"

// Turns the point counter-clockwise by the angle about the centre.
void RotateAbout(VPt& point, const VPt& centre, const Angle& angle);

// Moves the point to its foot of perpendicular on the line through a and
// b. A point on the line, and any point when a and b coincide, stays bit
// for bit as it is.
void PerpendicularFoot(VPt& point, const VPt& a, const VPt& b);

// Reflects the point in the line through a and b. A point on the line, and
// any point when a and b coincide, stays bit for bit as it is.
void MirrorAbout(VPt& point, const VPt& a, const VPt& b);

// centre + ((point - centre).x * sx, (point - centre).y * sy).
void ScaleAbout(VPt& point, const VPt& centre, double sx, double sy);

// out := point + length * (cos angle, sin angle); a negative length goes
// the other way. Returns out.
VPt& PolarPoint(VPt& out, const VPt& point, double length, const Angle& angle);

#pragma once

#include "model/vpt.h"

// Distance of p from the segment a-b: to the foot of the perpendicular when
// that foot lies on the segment, else to the nearer end.
double DistanceToSegment(const VPt& a, const VPt& b, const VPt& p);

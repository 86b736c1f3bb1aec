#pragma once
// Intersection of two straight segments, or of their carrier lines.
//
// Result codes: 0 parallel (not on one carrier), 4096 collinear, both with
// the point set to (0, 0); otherwise 256, plus 1 when the point lies on the
// first segment and plus 2 when it lies on the second.

#include "model/vpt.h"

class DObject;

inline constexpr int kSegParallel = 0;
inline constexpr int kSegCollinear = 4096;
inline constexpr int kSegCross = 256;
inline constexpr int kSegOnFirst = 1;
inline constexpr int kSegOnSecond = 2;

// P1-P2 the first segment, P3-P4 the second. With slack, 0.0001 of a
// segment's length beyond either end still counts as on it.
int IntersectSegments(const VPt& p1, const VPt& p2, const VPt& p3, const VPt& p4, VPt* out, bool slack);

// The same for two DLines (by their end points); 0 with the point (0, 0)
// when either is no line.
int IntersectLines(const DObject* first, const DObject* second, VPt* out, bool slack);

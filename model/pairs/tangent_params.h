#pragma once
// Parameter records of the circle's tangent constructions.

#include "model/angle.h"
#include "model/vpt.h"

// Method 1112: the tangent through a point outside the circle.
struct TangentPointParam {
  VPt point;      // in: the point the tangent passes through; out: the tangent point
  VPt reference;  // chooses the nearer of the two tangents
};

// Method 1113: the tangent in a given direction.
struct TangentAngleParam {
  VPt* point = nullptr;      // in: the reference point; out: the tangent point
  Angle* angle = nullptr;    // the tangent's direction
  double length = 0.0;       // the length of the line the command draws; must be non-zero
};

#pragma once
// Parameter records of the characteristic-point methods.

#include "model/vpt.h"

// Methods 1003 (first point: index in 0, out 1) and 1004 (next point).
struct CharPointParam {
  VPt point;      // out
  int index = 0;  // in and out
  // Where a walk over a list stands (a symbol's current reference point),
  // so that the next point is found without walking again from the head.
  // Valid within one walk only.
  const void* cursor = nullptr;
};

// Methods 1005, 1108, 1109, 1110: the point of the object for a reference
// point.
struct SnapPointParam {
  VPt reference;  // in
  VPt result;     // out
};

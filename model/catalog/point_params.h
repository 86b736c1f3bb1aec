#pragma once
// Parameter records of the characteristic-point methods.

#include "model/vpt.h"

// Methods 1003 (first point: index in 0, out 1) and 1004 (next point).
struct CharPointParam {
  VPt point;      // out
  int index = 0;  // in and out
};

// Methods 1005, 1108, 1109, 1110: the point of the object for a reference
// point.
struct SnapPointParam {
  VPt reference;  // in
  VPt result;     // out
};

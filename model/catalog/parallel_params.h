#pragma once
// Records of the parallel methods: the target (a clone of the object)
// receives the parallel.

#include "model/vpt.h"

class DObject;

// Method 1170: at a distance, on the side of the side point.
struct ParallelDistParam {
  double distance = 0.0;
  VPt side;
  DObject* target = nullptr;
};

// Method 1171: through a point.
struct ParallelPointParam {
  VPt point;
  DObject* target = nullptr;
};

#pragma once
// The record of method 1116: on which side of an object a point lies.

#include "model/vpt.h"

struct SideQuery {
  SideQuery() = default;
  SideQuery(VPt* point, VPt* second, int* result) : point(point), second(second), result(result) {}

  VPt* point = nullptr;
  VPt* second = nullptr;  // not read by lines
  int* result = nullptr;  // +1 left of (counter-clockwise from) the object, -1 right, 0 on it
};

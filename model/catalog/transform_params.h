#pragma once
// Parameter records of the methods that move, turn, mirror and scale an
// object into a target: the target is a clone of the object (method 1002),
// which receives the result while the object itself stays as it is.

#include "model/angle.h"
#include "model/vpt.h"

class DObject;
class DrawingView;

// Method 1101.
struct VectorMoveParam {
  DObject* target = nullptr;
  VPt vector;
};

// Method 1117: counter-clockwise by the angle about the centre.
struct RotateParam {
  DObject* target = nullptr;
  Angle* angle = nullptr;
  VPt* centre = nullptr;
  DrawingView* view = nullptr;
};

// Method 1118: reflection in the line through the two axis points.
struct MirrorParam {
  DObject* target = nullptr;
  VPt axis1;
  VPt axis2;
  DrawingView* view = nullptr;
};

// Method 1119: factors along x and y about the centre.
struct ScaleParam {
  DObject* target = nullptr;
  double sx = 1.0;
  double sy = 1.0;
  VPt centre;
  DrawingView* view = nullptr;
};

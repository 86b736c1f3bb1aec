#pragma once
// The circle's methods that copy, move, transform, turn, mirror and scale it
// (ids 1002, 1101, 1104, 1117, 1118, 1119). The into-target methods write
// the named fields of the record's target, a clone of the circle; a target
// of another class is refused. Every method refuses rather than store a
// non-finite value. An image that runs the other way round (a mirror, one
// negative factor) exchanges the ends, and the cut-out lines follow them.

#include "model/angle.h"
#include "model/vpt.h"

class DCircle;
class DObject;
class VirtCoordSystem;
struct MirrorParam;
struct RotateParam;
struct ScaleParam;
struct VectorMoveParam;

// The geometry of a circle or an arc without its object part, for turning,
// mirroring and scaling many at once from arrays of their own.
struct ArcShape {
  explicit ArcShape(const DCircle& circle);
  VPt centre;
  double radius;
  Angle start, end;
  char cutOut;

  // Into the circle; 0, with the circle unchanged, when a number is not
  // finite.
  int StoreInto(DCircle* circle) const;
};

namespace circle_ops {

// What the methods 1117, 1118 and 1119 below write into their target,
// worked out from the circle's shape into the target's shape, which keeps
// what the method leaves (a fresh clone's shape is the circle's own). The
// methods store the result with ArcShape::StoreInto. Mirroring answers
// false, leaving into unchanged, where its method refuses the axis.
void RotateShape(const ArcShape& circle, const Angle& angle, const VPt& centre, ArcShape& into);
bool MirrorShape(const ArcShape& circle, const VPt& axis1, const VPt& axis2, ArcShape& into);
void ScaleShape(const ArcShape& circle, double sx, double sy, const VPt& centre, ArcShape& into);

int Clone(DCircle* circle, DObject** clone);                 // 1002
int VectorMove(DCircle* circle, VectorMoveParam* param);     // 1101: centre moved, radius copied
int Transform(DCircle* circle, VirtCoordSystem* system);     // 1104, in place
int Rotate(DCircle* circle, RotateParam* param);             // 1117
int Mirror(DCircle* circle, MirrorParam* param);             // 1118; 0 when the axis points are equal
int Scale(DCircle* circle, ScaleParam* param);               // 1119; a circle stays a circle

}  // namespace circle_ops

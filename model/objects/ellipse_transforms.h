#pragma once
// The ellipse's methods that copy, move, transform, turn, mirror and scale
// it (ids 1002, 1101, 1104, 1117, 1118, 1119), as the circle's: targets of
// another class and non-finite results are refused, and an image that runs
// the other way round takes the cut-out lines along with its ends.

#include "model/angle.h"
#include "model/vpt.h"

class DEllipse;
class DObject;
class VirtCoordSystem;
struct MirrorParam;
struct RotateParam;
struct ScaleParam;
struct VectorMoveParam;

// The geometry of an ellipse without its object part, for turning,
// mirroring and scaling many at once from arrays of their own.
struct EllipseShape {
  explicit EllipseShape(const DEllipse& ellipse);
  VPt centre;
  double a, b;
  Angle rotation, start, end;
  char cutOut;

  // Reflects the shape (not its centre) in a line through the centre in
  // the direction axis. The ends change places; a whole ellipse stays whole.
  void MirrorIn(const Angle& axis);
  // Scales about the centre by signed factors: a negative one mirrors.
  void ScaleBy(double sx, double sy);
  // Into the ellipse; 0, with the ellipse unchanged, when a number is not
  // finite.
  int StoreInto(DEllipse* ellipse) const;
};

namespace ellipse_ops {

// What the methods 1117, 1118 and 1119 below write into their target,
// worked out from the ellipse's shape into the target's shape, which keeps
// what the method leaves (a fresh clone's shape is the ellipse's own). The
// methods store the result with EllipseShape::StoreInto. Mirroring answers
// false, leaving into unchanged, where its method refuses the axis.
void RotateShape(const EllipseShape& ellipse, const Angle& angle, const VPt& centre, EllipseShape& into);
bool MirrorShape(const EllipseShape& ellipse, const VPt& axis1, const VPt& axis2, EllipseShape& into);
void ScaleShape(const EllipseShape& ellipse, double sx, double sy, const VPt& centre, EllipseShape& into);

int Clone(DEllipse* ellipse, DObject** clone);              // 1002
int VectorMove(DEllipse* ellipse, VectorMoveParam* param);  // 1101
// 1104, in place: the ellipse follows the system's mirrors, scales and
// rotation, as the lines of a broken-up symbol do.
int Transform(DEllipse* ellipse, VirtCoordSystem* system);
int Rotate(DEllipse* ellipse, RotateParam* param);          // 1117
int Mirror(DEllipse* ellipse, MirrorParam* param);          // 1118; 0 when the axis points are equal
// 1119: a negative factor mirrors the ellipse, then the factors' sizes
// scale it.
int Scale(DEllipse* ellipse, ScaleParam* param);

}  // namespace ellipse_ops

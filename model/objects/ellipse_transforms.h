#pragma once
// The ellipse's methods that copy, move, transform, turn, mirror and scale
// it (ids 1002, 1101, 1104, 1117, 1118, 1119), as the circle's: targets of
// another class and non-finite results are refused, and an image that runs
// the other way round takes the cut-out lines along with its ends.

class DEllipse;
class DObject;
class VirtCoordSystem;
struct MirrorParam;
struct RotateParam;
struct ScaleParam;
struct VectorMoveParam;

namespace ellipse_ops {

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

#pragma once
// The circle's methods that copy, move, transform, turn, mirror and scale it
// (ids 1002, 1101, 1104, 1117, 1118, 1119). The into-target methods write
// the named fields of the record's target, a clone of the circle; a target
// of another class is refused. Every method refuses rather than store a
// non-finite value. An image that runs the other way round (a mirror, one
// negative factor) exchanges the ends, and the cut-out lines follow them.

class DCircle;
class DObject;
class VirtCoordSystem;
struct MirrorParam;
struct RotateParam;
struct ScaleParam;
struct VectorMoveParam;

namespace circle_ops {

int Clone(DCircle* circle, DObject** clone);                 // 1002
int VectorMove(DCircle* circle, VectorMoveParam* param);     // 1101: centre moved, radius copied
int Transform(DCircle* circle, VirtCoordSystem* system);     // 1104, in place
int Rotate(DCircle* circle, RotateParam* param);             // 1117
int Mirror(DCircle* circle, MirrorParam* param);             // 1118; 0 when the axis points are equal
int Scale(DCircle* circle, ScaleParam* param);               // 1119; a circle stays a circle

}  // namespace circle_ops

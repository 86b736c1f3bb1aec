#pragma once
// The ellipse's one-object edits: dynamic extension (1162) and the similar
// parallels (1170, 1171): same centre, rotation, axis ratio and ends.

class DEllipse;
struct ExtendParam;
struct ParallelDistParam;
struct ParallelPointParam;

namespace ellipse_ops {

// 1162: as the circle's, on the circle of the mean semi-axis in the
// ellipse's own frame. Refused when nothing moves, when the arc would close
// up, or for a target at the centre.
int DynamicExtend(DEllipse* ellipse, ExtendParam* param);

// 1170: the smaller semi-axis moves by distance (outwards when the side
// point lies on or outside the ellipse), the other keeps the ratio. Refused
// for a flat ellipse and for a result with a semi-axis <= 0.
int ParallelAtDistance(DEllipse* ellipse, ParallelDistParam* param);
// 1171: the similar ellipse through the point; refused for the centre and
// for a flat ellipse.
int ParallelThroughPoint(DEllipse* ellipse, ParallelPointParam* param);

}  // namespace ellipse_ops

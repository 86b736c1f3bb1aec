#pragma once
// The circle's one-object edits: dynamic extension (1162) and the
// concentric parallels (1170, 1171).

class DCircle;
struct ExtendParam;
struct ParallelDistParam;
struct ParallelPointParam;

namespace circle_ops {

// 1162: the end nearer the pick (the end on a tie) moves to the direction
// of the target; a whole circle becomes the arc from the pick's direction
// to the target's. Refused when the end is already there, when the arc
// would close up (the moved end on the other end) or for a target at the
// centre, which has no direction.
int DynamicExtend(DCircle* circle, ExtendParam* param);

// 1170: the concentric circle farther out by distance when the side point
// lies on or outside the circle, farther in otherwise; refused for a
// radius <= 0. The target, a DCircle, gets the centre, radius and ends.
int ParallelAtDistance(DCircle* circle, ParallelDistParam* param);
// 1171: the concentric circle through the point; refused for the centre.
int ParallelThroughPoint(DCircle* circle, ParallelPointParam* param);

}  // namespace circle_ops

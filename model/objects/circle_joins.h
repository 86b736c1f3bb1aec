#pragma once
// Joins in which a circle or circular arc takes part: the end of one object
// moves to the join point, the crossing the command chose (methods 1140 and
// 1141 through the join table). 1 done, 0 refused with nothing changed: no
// crossing that fits, a zero-length line (it has no side), a join point
// that is no number, or a result whose ends coincide.

class DCircle;
class DLine;
struct PairEditParam;

namespace line_ops {
// 1141 of lines: the end on the far side of the crossing from the pick,
// along the axis in which the line extends most.
int JoinWithCircle(DLine* line, PairEditParam* param);
}

namespace circle_ops {
// 1140: a whole circle keeps the arc on the pick's side between the join
// point and the other crossing; an arc moves the end of the half it is
// picked in (the other one when the arc there lies across the line from
// the pick).
int JoinWithLine(DCircle* circle, PairEditParam* param);
// 1141: as 1140, but an arc moves the end on the pick's side of the
// crossing, so the picked part stays.
int JoinWithCircle(DCircle* circle, PairEditParam* param);
}  // namespace circle_ops

#pragma once
// Joins in which a circle or circular arc takes part: the end of one object
// moves to the join point, the crossing the command chose (methods 1140 and
// 1141 through the join table). The pick on this object marks the part
// that stays. 1 done, 0 refused with nothing changed: no crossing that
// fits, a zero-length line (it has no side), or a result whose ends
// coincide.

class DCircle;
class DLine;
struct PairEditParam;

namespace line_ops {
int JoinWithCircle(DLine* line, PairEditParam* param);  // 1141 of lines
}

namespace circle_ops {
int JoinWithLine(DCircle* circle, PairEditParam* param);    // 1140
int JoinWithCircle(DCircle* circle, PairEditParam* param);  // 1141
}  // namespace circle_ops

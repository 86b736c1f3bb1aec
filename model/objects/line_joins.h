#pragma once
// The two-line edits (through the join, fillet and chamfer tables): join
// (1140), fillet (1145) and chamfer (1150). The pick on each line marks the
// part that stays. 1 done, 0 refused: the two lines change only when every
// step succeeded. A zero-length line has no side and is refused.

class DLine;
struct ChamferParam;
struct PairEditParam;
struct RoundParam;

namespace line_ops {

// Moves the end on the far side of the other line (or, for a line that
// stops short of it, the end nearer the crossing) to the record's point.
int JoinWithLine(DLine* line, PairEditParam* param);
// Rounds the corner with the record's arc, which receives its centre and
// its ends (counter-clockwise, at most half a turn); both lines are trimmed
// to the arc.
int FilletWithLine(DLine* line, RoundParam* param);
// Cuts the corner with the record's chamfer line: it starts on this line at
// the distance from the corner, leaves it at the angle towards the other
// line and ends on it; both lines are trimmed to its ends. Refused for
// parallel lines, a chamfer parallel to the other line and a distance <= 0.
int ChamferWithLine(DLine* line, ChamferParam* param);

}  // namespace line_ops

#pragma once
// The ellipse's points for snapping (ids 1003, 1004, 1108, 1110) and its
// side query (1116), which ellipses do not answer.

class DEllipse;
struct CharPointParam;
struct SnapPointParam;

namespace ellipse_ops {

// 1003, 1004: a whole ellipse's four axis ends; an arc's start and end
// points and the axis ends on it. The index carries the walk.
int FirstSnapPoint(DEllipse* ellipse, CharPointParam* param);
int NextSnapPoint(DEllipse* ellipse, CharPointParam* param);
// 1108: the nearest of the arc's ends, the four axis ends and (with
// cut-out lines) the centre; of equally near ones the first in that order.
int EndPoint(DEllipse* ellipse, SnapPointParam* param);
int Centre(DEllipse* ellipse, SnapPointParam* param);  // 1110
int PointSide(DEllipse* ellipse, void* query);         // 1116: always 0, writes nothing

}  // namespace ellipse_ops

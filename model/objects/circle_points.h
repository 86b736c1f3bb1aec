#pragma once
// The circle's points for snapping and tangents (ids 1003, 1004, 1108,
// 1110, 1111, 1112, 1113).

class DCircle;
class VPt;
struct CharPointParam;
struct SideQuery;
struct SnapPointParam;
struct TangentAngleParam;
struct TangentPointParam;

namespace circle_ops {

// 1003, 1004: a whole circle's four quadrant points; an arc's start and end
// points and the quadrant points on it. The index carries the walk.
int FirstSnapPoint(DCircle* circle, CharPointParam* param);
int NextSnapPoint(DCircle* circle, CharPointParam* param);
// 1108: the end point nearest the reference (the centre too with cut-out
// lines); of equally near ones the start, then the end.
int EndPoint(DCircle* circle, SnapPointParam* param);
int Centre(DCircle* circle, SnapPointParam* param);  // 1110
// The side of a point for 1116: +1 outside (beyond radius + 1e-6), -1
// inside (within radius - 1e-6), 0 on the circle.
int SideOfPoint(const DCircle& circle, const VPt& point);
int PointSide(DCircle* circle, SideQuery* query);  // 1116
// 1111: the nearest point of the full circle; 0 for the centre itself.
int PerpendicularProjection(DCircle* circle, VPt* point);
// 1112: the tangent point of the tangent through the record's point nearer
// the reference; 0 for a point on or inside the circle.
int TangentThroughPoint(DCircle* circle, TangentPointParam* param);
// 1113: the tangent point of the tangent in the record's direction nearer
// the reference; 0 for a zero length.
int TangentAtAngle(DCircle* circle, TangentAngleParam* param);

}  // namespace circle_ops

#pragma once
// The common tangent of two circles (method 1114, through the circle-circle
// tangent table).

class DCircle;
class VPt;

namespace circle_ops {

// Of the outer tangents, and of the crossing ones when the circles lie
// apart, the one whose tangent points lie nearest the two picks (pick1 near
// this circle, pick2 near the other). pick1 receives the tangent point on
// the smaller circle (the other one on equal radii), pick2 the one on the
// larger. Refused for concentric circles and when one lies inside the other.
int TangentToCircle(DCircle* circle, VPt* pick1, VPt* pick2, const DCircle& other);

}  // namespace circle_ops

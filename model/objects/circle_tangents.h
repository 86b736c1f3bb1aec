#pragma once
// The common tangent of two circles (method 1114, through the circle-circle
// tangent table).

class DCircle;
struct PairParam;

namespace circle_ops {

// Of the outer tangents, and of the crossing ones when the circles lie
// apart, the one whose tangent points lie nearest the two picks (pick1 near
// this circle, pick2 near the other circle, the record's other object).
// pick1 receives the tangent point on the smaller circle (the other one on
// equal radii), pick2 the one on the larger. Refused for concentric circles,
// when one lies inside the other, and when the other object is no circle.
int TangentToCircle(DCircle* circle, PairParam* param);

}  // namespace circle_ops

/*
 * Solves two segments by Cramer's rule on their parametric forms: IntersectSegments computes the
 * crossing point and each segment's parameter, and IntersectLines checks both classes and passes
 * the DLines' end points to it.
 */
#include "model/isect/segment_intersection.h"

#include <typeinfo>

#include "model/isect/equal_micro.h"
#include "model/objects/d_line.h"

int IntersectSegments(const VPt& p1, const VPt& p2, const VPt& p3, const VPt& p4, VPt* out, bool slack) {
  const double num = (p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x);
  // den is the cross product of the two directions, so it is zero for parallel or collinear
  // carriers; num then being zero as well puts P1 on the second carrier.
  const double den = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
  if (EqualMicro(den, 0.0)) {
    *out = VPt();
    return EqualMicro(num, 0.0) ? kSegCollinear : kSegParallel;
  }
  const double w = num / den;
  *out = VPt(p1.x + (p2.x - p1.x) * w, p1.y + (p2.y - p1.y) * w);
  // w is the fraction along P1-P2 and e the fraction along P3-P4; e.g. P1(0,0), P2(2,0), P3(1,-1),
  // P4(1,1) give num 2, den 4, w = e = 0.5 and the point (1, 0).
  const double e = ((p1.y - p3.y) * (p2.x - p1.x) - (p1.x - p3.x) * (p2.y - p1.y)) / den;
  const double s = slack ? 0.0001 : 0.0;
  int code = kSegCross;
  if (-s <= w && w <= 1.0 + s) code |= kSegOnFirst;
  if (-s <= e && e <= 1.0 + s) code |= kSegOnSecond;
  return code;
}

int IntersectLines(const DObject* first, const DObject* second, VPt* out, bool slack) {
  // DLine has no subclasses: the exact class is the cheaper test.
  if (!first || !second || typeid(*first) != typeid(DLine) || typeid(*second) != typeid(DLine)) {
    *out = VPt();
    return kSegParallel;
  }
  const auto& a = static_cast<const DLine&>(*first);
  const auto& b = static_cast<const DLine&>(*second);
  return IntersectSegments(a.t1, a.t2, b.t1, b.t2, out, slack);
}

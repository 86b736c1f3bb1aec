#include "model/distance_to_segment.h"

#include <algorithm>
#include <cmath>

namespace {

bool Within(double v, double e1, double e2) { return std::min(e1, e2) <= v && v <= std::max(e1, e2); }

// Foot of the perpendicular from p onto the line through a and b. Nearly
// vertical and nearly horizontal lines are taken as exactly so.
VPt PerpendicularFoot(const VPt& a, const VPt& b, const VPt& p) {
  if (std::fabs(a.x - b.x) < 1e-6) return VPt(a.x, p.y);
  if (std::fabs(a.y - b.y) < 1e-6) return VPt(p.x, a.y);
  const double e = (b.y - a.y) / (b.x - a.x);
  const double f = b.y - b.x * e;
  const double g = p.x / e + p.y;
  const double x = (g - f) / (e + 1.0 / e);
  return VPt(x, f + e * x);
}

}  // namespace

double DistanceToSegment(const VPt& a, const VPt& b, const VPt& p) {
  const VPt foot = PerpendicularFoot(a, b, p);
  if (Within(foot.x, a.x, b.x) && Within(foot.y, a.y, b.y)) return p.Distance(foot);
  return std::min(p.Distance(a), p.Distance(b));
}

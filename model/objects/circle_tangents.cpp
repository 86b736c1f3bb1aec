/*
 * Finds a common tangent of two circles in a frame where the smaller centre is the origin and the
 * larger lies on the positive x axis. Each candidate comes from a pair of signed radii. The
 * candidate whose two tangent points lie nearest the picks in total wins, and its points are
 * turned back into the drawing.
 */
#include "model/objects/circle_tangents.h"

#include <cmath>

#include "model/objects/d_circle.h"
#include "model/objects/object_geometry.h"
#include "model/pairs/pair_params.h"
#include "model/point_transforms.h"

namespace {

struct TangentPoints {
  VPt onSmall, onLarge;
};

// The tangent for the signed radii s and l, in the frame with the small
// circle's centre at the origin and the large one's at (distance, 0).
TangentPoints CandidateTangent(double s, double l, double squaredDistance) {
  const double dl = l - s;
  // Equal signed radii give a tangent parallel to the axis: s = l = 1 at distance 4 gives (0, 1)
  // and (4, 1).
  if (dl == 0.0) return {VPt(0.0, s), VPt(std::sqrt(squaredDistance), l)};
  // w is the tangent's length between its points. For example, s = 1, l = 3 and distance 4 give w
  // 3.46, with points (-0.5, 0.866) and (2.5, 2.598).
  const double w = std::sqrt(squaredDistance - dl * dl);
  const double m = dl / w, n = -1.0 / m;
  const double k1 = std::sqrt(m * m + 1.0), k2 = std::sqrt(n * n + 1.0);
  const VPt t1((l >= 0.0 ? -s : s) / k2, s / k1);
  return {t1, VPt(w / k1 + t1.x, (l >= 0.0 ? w : -w) / k2 + t1.y)};
}

}  // namespace

namespace circle_ops {

int TangentToCircle(DCircle* circle, PairParam* param) {
  const auto* otherCircle = dynamic_cast<const DCircle*>(param->other);
  VPt* pick1 = param->pick1;
  VPt* pick2 = param->pick2;
  if (!otherCircle || !pick1 || !pick2) return 0;
  const DCircle& other = *otherCircle;
  const bool otherSmaller = other.radius <= circle->radius;
  const DCircle& small = otherSmaller ? other : *circle;
  const DCircle& large = otherSmaller ? *circle : other;
  const VPt delta = large.centre - small.centre;
  const double squared = delta.x * delta.x + delta.y * delta.y;
  const double rs = small.radius, rl = large.radius;
  // Refusing these cases keeps the root in CandidateTangent positive for the same-sign pairs.
  if (squared == 0.0 || (rl - rs) * (rl - rs) >= squared) return 0;

  Angle phi(std::atan2(delta.y, delta.x), false);
  if (phi.Radians() < 0.0) phi += Angle(360.0, true);
  VPt q1 = otherSmaller ? *pick2 : *pick1, q2 = otherSmaller ? *pick1 : *pick2;
  RotateAbout(q1, small.centre, -phi);
  RotateAbout(q2, small.centre, -phi);
  q1 -= small.centre;
  q2 -= small.centre;

  // Same-sign pairs give the two outer tangents, and opposite-sign pairs give the crossing ones.
  const double radii[4][2] = {{rs, rl}, {rs, -rl}, {-rs, -rl}, {-rs, rl}};
  const bool apart = (rs + rl) * (rs + rl) < squared;
  TangentPoints best = CandidateTangent(rs, rl, squared);
  double bestSum = best.onSmall.Distance(q1) + best.onLarge.Distance(q2);
  for (int i = 1; i < 4; ++i) {
    if (i % 2 == 1 && !apart) continue;  // the crossing tangents need room between the circles
    const TangentPoints candidate = CandidateTangent(radii[i][0], radii[i][1], squared);
    const double sum = candidate.onSmall.Distance(q1) + candidate.onLarge.Distance(q2);
    if (sum < bestSum) {
      best = candidate;
      bestSum = sum;
    }
  }
  best.onSmall += small.centre;
  best.onLarge += small.centre;
  RotateAbout(best.onSmall, small.centre, phi);
  RotateAbout(best.onLarge, small.centre, phi);
  if (!AllFinite({best.onSmall.x, best.onSmall.y, best.onLarge.x, best.onLarge.y})) return 0;
  *pick1 = best.onSmall;
  *pick2 = best.onLarge;
  return 1;
}

}  // namespace circle_ops

#pragma once
// The end-point snaps of arcs: of the candidates nearest to the reference
// (within 1e-6 of the smallest distance) the first one counts.

#include <cmath>
#include <span>

#include "model/vpt.h"

inline VPt FirstNearestCandidate(const VPt& reference, std::span<const VPt> candidates) {
  double nearest = reference.Distance(candidates[0]);
  for (const VPt& candidate : candidates) nearest = std::fmin(nearest, reference.Distance(candidate));
  for (const VPt& candidate : candidates)
    if (std::fabs(reference.Distance(candidate) - nearest) < 1e-6) return candidate;
  return candidates[0];  // only when a distance is not a number
}

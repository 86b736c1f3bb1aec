#include "commands/nearest_object.h"

#include <cfloat>
#include <cmath>

#include "model/blocks/x_block.h"
#include "shell/constructing_window.h"

bool WithinPickRadius(const ConstructingWindow& window, double distance) {
  return distance * window.scale < PickRadiusPixels;
}

DObject* FindNearestWithin(const ConstructingWindow& window, const VPt& point, Check* check, FrozenMembers frozen,
                           double* distance) {
  if (!window.shownBlock) return nullptr;
  // Objects whose boxes lie a radius away are not measured; a little slack
  // keeps the one that rounding would put just inside the radius.
  const double radius = PickRadiusPixels / window.scale * (1.0 + 1e-6);
  double d = 0.0;
  DObject* nearest = window.shownBlock->FindNearest(window.coordSystem, point, d, check, Nesting::Recurse,
                                                    window.pageFilter, frozen,
                                                    std::isfinite(radius) && radius > 0.0 ? radius : DBL_MAX);
  if (!nearest || !WithinPickRadius(window, d)) return nullptr;
  if (distance) *distance = d;
  return nearest;
}

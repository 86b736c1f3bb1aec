#include "commands/nearest_object.h"

#include "model/blocks/x_block.h"
#include "shell/constructing_window.h"

bool WithinPickRadius(const ConstructingWindow& window, double distance) {
  return distance * window.scale < PickRadiusPixels;
}

DObject* FindNearestWithin(const ConstructingWindow& window, const VPt& point, Check* check, FrozenMembers frozen,
                           double* distance) {
  if (!window.shownBlock) return nullptr;
  double d = 0.0;
  DObject* nearest =
      window.shownBlock->FindNearest(window.coordSystem, point, d, check, Nesting::Recurse, window.pageFilter, frozen);
  if (!nearest || !WithinPickRadius(window, d)) return nullptr;
  if (distance) *distance = d;
  return nearest;
}

#pragma once
// The intersection snap mode's stencil: two object picks, or one with the
// drawing's fast intersection.

#include "commands/point_server.h"

class PSSIntersectPoint : public PointServerStencil {
 public:
  PSSIntersectPoint() : PointServerStencil(snap_mode::Intersect, true) {}
  PointServer* CreateServer(CEHOwner* owner, ConstructingWindow* window, VPt* result, CEventHandler* before,
                            PointServer* previous) override;
};

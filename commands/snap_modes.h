#pragma once
// The intersection snap mode's stencil. Its server class lives with the
// object servers; until it is set, the mode serves the cursor.

#include "commands/point_server.h"

using PointServerFactory = PointServer* (*)(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window,
                                            VPt* result, CEventHandler* before, PointServer* previous);

class PSSIntersectPoint : public PointServerStencil {
 public:
  PSSIntersectPoint() : PointServerStencil(snap_mode::Intersect, true) {}
  PointServer* CreateServer(CEHOwner* owner, ConstructingWindow* window, VPt* result, CEventHandler* before,
                            PointServer* previous) override;
  static void SetFactory(PointServerFactory factory);
};

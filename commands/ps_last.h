#pragma once
// The window's last accepted point, accepted at once.

#include "commands/point_server.h"

class PSLast : public PointServer {
 public:
  PSLast(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
         CEventHandler* before = nullptr, PointServer* previous = nullptr);
};

using PSSLast = ServerStencil<PSLast>;

#pragma once
// The midpoint of two points, each from a nested cursor input that is this
// server's own child.

#include "commands/point_server.h"

class PSMid2Pts : public PointServer {
 public:
  PSMid2Pts(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
            CEventHandler* before = nullptr, PointServer* previous = nullptr);

  bool FirstPending() const { return firstPending_; }

 protected:
  LRESULT UmPsAccepted(WPARAM, LPARAM owner);
  LRESULT UmPsCancelled(WPARAM, LPARAM owner);
  LRESULT UmPsMoved(WPARAM, LPARAM owner);

 private:
  bool Mine(LPARAM owner) const;
  // A cursor input at the front of this server's own list.
  void AskPoint(VPt* target);

  bool firstPending_ = true;
  VPt first_;
  VPt second_;

  DECLARE_RESPONSE_TABLE(PSMid2Pts);
};

using PSSMid2Pts = ServerStencil<PSMid2Pts>;

#pragma once
// PointServer: the input of one point for a command. It follows the mouse
// in the command's window, writes the point into the command's target and
// reports with posted messages whose lParam is the owner: UM_PS_MOVED on
// every move, UM_PS_ACCEPTED on a click, UM_PS_CANCELLED on Esc.
//
// The cursor input snaps to the grid when the grid is active and applies
// the orthogonal constraint against the owner's reference point
// (UM_PS_GETREFPOINT) when ortho is on.

#include "model/vpt.h"
#include "shell/cevent_handler.h"

class ConstructingWindow;

class PointServer : public CEventHandler {
 public:
  PointServer(CEHOwner* owner, ConstructingWindow* window, VPt* target, CEventHandler* before = nullptr);

  // The point the input gives for a client point.
  virtual VPt Locate(const owl::TPoint& client);

  // Horizontal when |dx| >= |dy| from ref, vertical otherwise.
  static VPt Orthogonal(const VPt& point, const VPt& ref);

  // The point is no longer asked for: the status bar's coordinates go.
  LRESULT Close() override;

 protected:
  void EvMouseMove(UINT keys, const owl::TPoint& point);
  void EvLButtonDown(UINT keys, const owl::TPoint& point);
  void EvChar(UINT key, UINT repeat, UINT flags);
  void Report(UINT message);
  // The status bar shows the point (null: nothing), through the window.
  void ShowCoordinates(const VPt* point);

  ConstructingWindow* window_;
  VPt* target_;

  DECLARE_RESPONSE_TABLE(PointServer);
};

// What makes the point servers of one snap mode; one is the current default.
class PointServerStencil {
 public:
  virtual ~PointServerStencil() = default;
  virtual PointServer* CreateServer(CEHOwner* owner, ConstructingWindow* window, VPt* target, CEventHandler* before,
                                    PointServer* previous);
  static PointServerStencil& Current();
};

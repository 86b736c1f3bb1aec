/*
 * Reads one point from mouse input for a command. Each move or left click is turned into a drawing
 * point by Locate (grid snap, then the orthogonal constraint), written to the target, shown in the
 * status bar and reported to the owner with the owner's address in lParam. A click also stores the
 * point as the window's last point and closes the server before reporting. Esc closes and reports
 * cancellation; any other character is declined to the next handler.
 */
#include "commands/point_server.h"

#include <cmath>

#include "shell/constructing_window.h"
#include "shell/program_messages.h"

DEFINE_RESPONSE_TABLE1(PointServer, CEventHandler)
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONDOWN,
  EV_WM_CHAR,
END_RESPONSE_TABLE;

PointServer::PointServer(CEHOwner* owner, ConstructingWindow* window, VPt* target, CEventHandler* before)
    : CEventHandler(owner, before), window_(window), target_(target) {}

VPt PointServer::Orthogonal(const VPt& point, const VPt& ref) {
  // Ties go horizontal: point (5,3) against ref (1,-1) has |dx| = |dy| = 4 and gives (5,-1).
  if (std::fabs(point.x - ref.x) >= std::fabs(point.y - ref.y)) return VPt(point.x, ref.y);
  return VPt(ref.x, point.y);
}

VPt PointServer::Locate(const owl::TPoint& client) {
  VPt point = window_->ScreenToWorld(client);
  const ConstrDoc& doc = *window_->document;
  if (doc.grid.active) doc.grid.Snap(point);
  if (doc.switches.ortho) {
    VPt ref;
    // The owner supplies the reference point; a zero reply leaves the grid-snapped point
    // unconstrained.
    if (::SendMessage(window_->GetHandle(), UM_PS_GETREFPOINT, 0, reinterpret_cast<LPARAM>(&ref)))
      point = Orthogonal(point, ref);
  }
  return point;
}

void PointServer::Report(UINT message) { SendToOwner(message, 0, reinterpret_cast<LPARAM>(GetOwner())); }

void PointServer::ShowCoordinates(const VPt* point) {
  // The text is made before the send returns, so one point serves all.
  static VPt shown;
  // A null point keeps the old value and sends lParam 0, which clears the display.
  if (point) shown = *point;
  if (window_ && window_->GetHandle())
    ::SendMessage(window_->GetHandle(), UM_SHOWCOORDS, 0, point ? reinterpret_cast<LPARAM>(&shown) : 0);
}

LRESULT PointServer::Close() {
  ShowCoordinates(nullptr);
  return CEventHandler::Close();
}

void PointServer::EvMouseMove(UINT, const owl::TPoint& point) {
  *target_ = Locate(point);
  ShowCoordinates(target_);
  Report(UM_PS_MOVED);
}

void PointServer::EvLButtonDown(UINT, const owl::TPoint& point) {
  *target_ = Locate(point);
  window_->lastPoint = *target_;
  // Closing first removes the status-bar coordinates before the owner hears of the accepted point.
  Close();
  Report(UM_PS_ACCEPTED);
}

void PointServer::EvChar(UINT key, UINT, UINT) {
  if (key != 27) {
    Decline();
    return;
  }
  Close();
  Report(UM_PS_CANCELLED);
}

PointServer* PointServerStencil::CreateServer(CEHOwner* owner, ConstructingWindow* window, VPt* target,
                                              CEventHandler* before, PointServer*) {
  return new PointServer(owner, window, target, before);
}

PointServerStencil& PointServerStencil::Current() {
  // One default stencil, created on first use and shared by every caller.
  static PointServerStencil cursor;
  return cursor;
}

/*
 * A reference point comes from a nested cursor input that reports to the command and writes into
 * this server's result. This server takes that input's first acceptance and opens a pop-up near
 * the reference point. When the pop-up closes with OK, the result moves by Offset() and the server
 * accepts. A close without OK, or a pop-up that fails to open, cancels. Subclasses give the rows
 * and the offset: X and Y as typed, or a length along a direction.
 */
#include "commands/ps_relative.h"

#include <cmath>

#include "commands/typed_rows.h"
#include "model/properties/property_box.h"
#include "model/vexa_string.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

DEFINE_RESPONSE_TABLE1(PSRelative, PointServer)
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, UmPsCancelled),
  EV_MESSAGE(UM_PARAMS_CLOSED, UmParamsClosed),
END_RESPONSE_TABLE;

PSRelative::PSRelative(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                       CEventHandler* before, PointServer* previous)
    : PointServer(owner, stencil, window, result, before, previous) {
  // The nested input reports to the command and stands just ahead of this
  // server in the command's list.
  if (PointServerStencil* cursor = PointServerStencil::ById(snap_mode::Cursor))
    cursor->CreateServer(GetOwner(), window_, result_, this, this);
}

LRESULT PSRelative::Close() {
  if (!IsActive()) return 0;
  popup_.Destroy();
  return PointServer::Close();
}

bool PSRelative::Mine(LPARAM owner) const {
  // The nested input reports to this server's owner; only one acceptance
  // (the reference point) is this server's to take.
  return !referenceTaken_ && reinterpret_cast<const CEHOwner*>(owner) == GetOwner();
}

LRESULT PSRelative::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!Mine(owner) || !window_) return Decline(), 0;
  referenceTaken_ = true;
  // The reference point is the window's last accepted point by now.
  ShowPopup(window_->WorldToScreen(window_->lastPoint));
  // A pop-up that did not open leaves no close report to act on, so the input is cancelled here.
  if (!popup_.IsOpen()) Cancel();
  return 1;
}

LRESULT PSRelative::UmPsCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  Cancel();
  return 1;
}

LRESULT PSRelative::UmParamsClosed(WPARAM ok, LPARAM opener) {
  // Only the close of this server's own pop-up is handled; any other is declined.
  if (!popup_.Closed(opener)) return Decline(), 0;
  if (!ok || !result_) {
    Cancel();
    return 1;
  }
  *result_ += Offset();
  Accept();
  return 1;
}

// The rows edit offset's fields in place, so Offset() returns what was typed.
void PSRelativeXYAny::ShowPopup(const owl::TPoint& at) {
  const Vexa::String caption(892, "Odmik");
  popup_.Show(*window_, at, caption.CStr(),
              new PropertyList({new TypedNumberRow(1, "X :", &offset.x), new TypedNumberRow(2, "Y :", &offset.y)}));
}

void PSRelativeADAny::ShowPopup(const owl::TPoint& at) {
  const Vexa::String caption(802, "Točka");
  const Vexa::String angle(825, "Kot :");
  const Vexa::String distance(835, "Dolžina :");
  popup_.Show(*window_, at, caption.CStr(),
              new PropertyList({new TypedAngleRow(1, angle.CStr(), &direction),
                                new TypedNumberRow(2, distance.CStr(), &length)}));
}

VPt PSRelativeADAny::Offset() const {
  // Length 2 at a direction of zero radians gives (2,0); the direction is measured through its
  // radians.
  return VPt(length * std::cos(direction.Radians()), length * std::sin(direction.Radians()));
}

/*
 * Asks for a point as typed X and Y in a parameter pop-up. OK accepts the written result and any
 * other close cancels. Closing the server destroys a pop-up that is still open, without writing
 * back.
 */
#include "commands/ps_absolute.h"

#include "commands/typed_rows.h"
#include "model/properties/property_box.h"
#include "model/vexa_string.h"
#include "platform/win/winuser.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

DEFINE_RESPONSE_TABLE1(PSAbsolute, PointServer)
  EV_MESSAGE(UM_PARAMS_CLOSED, UmParamsClosed),
END_RESPONSE_TABLE;

PSAbsolute::PSAbsolute(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                       CEventHandler* before, PointServer* previous)
    : PointServer(owner, stencil, window, result, before, previous) {
  // Without a window or a result, no pop-up opens.
  if (!window_ || !result_) return;
  *result_ = VPt(0, 0);
  const Vexa::String caption(802, "Točka");
  // The rows write into the result only on OK.
  popup_.ShowAtCursor(*window_, caption.CStr(),
              new PropertyList({new TypedNumberRow(1, "X : ", &result_->x), new TypedNumberRow(2, "Y : ", &result_->y)}));
}

LRESULT PSAbsolute::Close() {
  // A second close does nothing.
  if (!IsActive()) return 0;
  popup_.Destroy();
  return PointServer::Close();
}

LRESULT PSAbsolute::UmParamsClosed(WPARAM ok, LPARAM opener) {
  // Messages from other pop-ups pass on to the next handler.
  if (!popup_.Closed(opener)) return Decline(), 0;
  if (ok) {
    Accept();
  } else {
    Cancel();
  }
  return 1;
}

/*
 * Follows the mouse with the cross cursor and snaps each position through SnapPoint, using a
 * filter of objects with characteristic points. The feedback is drawn by inverting pixels, so only
 * drawing the same lines again erases it. shown_ records whether the lines are on the screen, and
 * each move erases at the old position before updating mouse_ and the result, then draws at the
 * new one. Focus changes, Ctrl and Shift presses and releases, and the feedback messages keep
 * shown_ in step with the screen. Close restores the saved cursor and erases the feedback before
 * the base close.
 */
#include "commands/ps_cursor.h"

#include "commands/snap_point.h"
#include "model/catalog/method_ids.h"
#include "model/objects/check.h"
#include "platform/owl/window_dc.h"
#include "platform/win/winuser.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

constexpr int kMarkRadius = 4;

bool IsModifier(UINT key) { return key == VK_CONTROL || key == VK_SHIFT; }

}  // namespace

DEFINE_RESPONSE_TABLE1(PSCursor, PointServer)
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONDOWN,
  EV_WM_RBUTTONDOWN,
  EV_WM_KEYDOWN,
  EV_WM_KEYUP,
  EV_WM_SETFOCUS,
  EV_WM_KILLFOCUS,
  EV_MESSAGE(UM_SNAP_REFRESH, UmSnapRefresh),
  EV_MESSAGE(UM_FEEDBACK_REDRAW, UmFeedbackRedraw),
  EV_MESSAGE(UM_FEEDBACK_ERASE, UmFeedbackErase),
  EV_MESSAGE(UM_FEEDBACK_RESET, UmFeedbackReset),
END_RESPONSE_TABLE;

PSCursor::PSCursor(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                   CEventHandler* before, PointServer* previous)
    : PointServer(owner, stencil, window, result, before, previous) {
  if (!window_) return;
  if (ObjectSupervisor* supervisor = window_->GetSupervisor())
    filter_ = std::make_unique<CheckMethod>(*supervisor, method::NearestCharPoint);
  // The previous cursor is kept for Close to restore.
  saved_ = SetCursor(LoadCursor(nullptr, IDC_CROSS));
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ScreenToClient(window_->GetHandle(), &cursor);
  // Taken from the current cursor so the result holds a snapped point before the first move.
  mouse_ = owl::TPoint(cursor.x, cursor.y);
  if (result_) *result_ = Snapped(mouse_);
  DrawFeedbackIfFocused();
}

PSCursor::~PSCursor() = default;

LRESULT PSCursor::Close() {
  if (!IsActive()) return 0;
  if (saved_) SetCursor(saved_);
  saved_ = nullptr;
  EraseFeedback();
  return PointServer::Close();
}

VPt PSCursor::Snapped(const owl::TPoint& client) {
  VPt point = window_->ScreenToWorld(client);
  // filter_ stays null when the window has no supervisor.
  SnapPoint(*window_, point, filter_.get());
  return point;
}

void PSCursor::Track(const owl::TPoint& client) {
  if (!window_ || !result_) return;
  // Erased while mouse_ and the result are unchanged, since the inverting erase must retrace
  // exactly what was drawn.
  EraseFeedback();
  mouse_ = client;
  *result_ = Snapped(client);
  if (!shown_) DrawFeedbackIfFocused();
  Moved();
}

void PSCursor::ToggleFeedback() {
  if (!window_ || !window_->GetHandle()) return;
  // Lines on the screen are redrawn to erase them even without focus. Hidden lines are drawn only
  // with focus; otherwise shown_ stays as it was.
  if (shown_ || ::GetFocus() == window_->GetHandle()) {
    RECT client{};
    GetClientRect(window_->GetHandle(), &client);
    owl::TClientDC dc(window_->GetHandle());
    dc.SetROP2(R2_NOT);
    dc.SelectStockObject(NULL_BRUSH);
    dc.MoveTo(client.left, mouse_.y);
    dc.LineTo(client.right, mouse_.y);
    dc.MoveTo(mouse_.x, client.top);
    dc.LineTo(mouse_.x, client.bottom);
    if (result_) {
      const owl::TPoint at = window_->WorldToScreen(*result_);
      const owl::TPoint start(at.x + kMarkRadius, at.y);
      // With start and end on the same point, Arc draws a full circle of radius kMarkRadius (4
      // pixels) around the snapped point.
      dc.Arc(owl::TRect(at.x - kMarkRadius, at.y - kMarkRadius, at.x + kMarkRadius, at.y + kMarkRadius), start,
             start);
    }
  } else {
    return;
  }
  shown_ = !shown_;
}

void PSCursor::EraseFeedback() {
  if (shown_) ToggleFeedback();
}

void PSCursor::DrawFeedbackIfFocused() {
  if (!shown_) ToggleFeedback();
}

void PSCursor::EvMouseMove(UINT, const owl::TPoint& point) { Track(point); }

void PSCursor::EvLButtonDown(UINT, const owl::TPoint& point) {
  if (!window_ || !result_) return;
  // The feedback is erased before Accept and is not drawn again.
  EraseFeedback();
  mouse_ = point;
  *result_ = Snapped(point);
  Accept();
}

void PSCursor::EvRButtonDown(UINT, const owl::TPoint&) { RightButton(); }

// Pressing or releasing Ctrl or Shift re-snaps at the unmoved mouse position; the key still goes
// on to the next handler.
void PSCursor::EvKeyDown(UINT key, UINT, UINT flags) {
  // Bit 14 of the key flags: a repeat of a key held down.
  if (IsModifier(key) && !(flags & 0x4000)) Track(mouse_);
  Decline();
}

void PSCursor::EvKeyUp(UINT key, UINT, UINT) {
  if (IsModifier(key)) Track(mouse_);
  Decline();
}

LRESULT PSCursor::UmSnapRefresh(WPARAM, LPARAM) {
  Track(mouse_);
  return 1;
}

LRESULT PSCursor::UmFeedbackRedraw(WPARAM, LPARAM) {
  DrawFeedbackIfFocused();
  // Declined after handling, so other handlers also get the message.
  Decline();
  return 1;
}

LRESULT PSCursor::UmFeedbackErase(WPARAM, LPARAM) {
  EraseFeedback();
  Decline();
  return 1;
}

LRESULT PSCursor::UmFeedbackReset(WPARAM, LPARAM) {
  // The screen is taken to show nothing, so a fresh drawing is made instead of an erase.
  shown_ = false;
  DrawFeedbackIfFocused();
  Decline();
  return 1;
}

void PSCursor::EvSetFocus(HWND) {
  // As with a reset, the feedback is drawn anew when focus returns.
  shown_ = false;
  DrawFeedbackIfFocused();
  Decline();
}

void PSCursor::EvKillFocus(HWND) {
  // Once erased, ToggleFeedback draws nothing again until focus returns.
  EraseFeedback();
  Decline();
}

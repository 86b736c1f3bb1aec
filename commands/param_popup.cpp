#include "commands/param_popup.h"

#include <algorithm>

#include "model/properties/property_box.h"
#include "model/properties/property_frame.h"
#include "platform/owl/application.h"
#include "platform/owl/frame_window.h"
#include "platform/win/winuser.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

// Tokens, not addresses: a later opener at a freed one's address must not
// take the message of a pop-up it never opened.
LPARAM NextToken() {
  static LPARAM next = 0;
  return ++next;
}

}  // namespace

ParamPopup::ParamPopup() : token_(NextToken()) {}

bool ParamPopup::IsOpen() const { return frame_ && IsWindow(frame_); }

RECT ParamPopup::ClampInto(RECT frame, const RECT& limit) {
  const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
  const LONG left = std::max(limit.left, std::min(frame.left, limit.right - width));
  const LONG top = std::max(limit.top, std::min(frame.top, limit.bottom - height));
  return RECT{left, top, left + width, top + height};
}

bool ParamPopup::Show(ConstructingWindow& window, const owl::TPoint& at, const char* caption, PropertyList* rows) {
  Destroy();
  HWND main = nullptr;
  if (owl::TApplication* app = owl::TApplication::Current())
    if (app->GetMainWindow()) main = app->GetMainWindow()->GetHandle();
  HFONT font = ConstructingWindow::PropertyFont();
  PropertyFrame* frame =
      ShowPropertyFrame(&window, owl::TRect(at.x, at.y, at.x, at.y), caption, rows, true, font, UM_PARAMS_CLOSED);
  if (!frame) return false;
  frame->SetCloseParam(token_);
  frame_ = frame->GetHandle();
  // A point near an edge would put part of the frame outside the program;
  // the frame is kept inside every edge, not only two.
  HWND limitWindow = main ? main : window.GetHandle();
  RECT limit{}, box{};
  if (limitWindow && GetWindowRect(limitWindow, &limit) && GetWindowRect(frame_, &box)) {
    const RECT wanted = ClampInto(box, limit);
    // A frame that draws its own caption reports its rectangle from above
    // the position it is moved to: what is left over is moved again.
    int x = box.left, y = box.top;
    for (int pass = 0; pass < 2; ++pass) {
      RECT placed{};
      GetWindowRect(frame_, &placed);
      if (placed.left == wanted.left && placed.top == wanted.top) break;
      x += wanted.left - placed.left;
      y += wanted.top - placed.top;
      SetWindowPos(frame_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return true;
}

bool ParamPopup::ShowAtCursor(ConstructingWindow& window, const char* caption, PropertyList* rows) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ScreenToClient(window.GetHandle(), &cursor);
  return Show(window, owl::TPoint(cursor.x, cursor.y), caption, rows);
}

bool ParamPopup::Closed(LPARAM param) {
  if (!frame_ || param != token_) return false;
  frame_ = nullptr;
  return true;
}

void ParamPopup::Destroy() {
  HWND frame = frame_;
  frame_ = nullptr;
  // Destroyed, not closed: no values are applied and nothing is posted.
  if (frame && IsWindow(frame)) DestroyWindow(frame);
}

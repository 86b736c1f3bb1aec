/*
 * Lays out a frame whose decorations sit along its edges and whose client window takes the
 * rectangle left between them, and can show menu hints in a message bar. Insert records each
 * decoration with its edge. Layout runs on setup, on each insert once the frame has a window, and
 * on every WM_SIZE, cutting each visible decoration's strip off the client rectangle in insertion
 * order. EvMenuSelect only remembers the highlighted item's id, and EvEnterIdle, sent while the
 * menu waits for input, loads that id's string into the first message bar. EvGetMinMaxInfo raises
 * the minimum tracking size to the value given to SetMinimumSize.
 */
#include "platform/owl/frames/decorated_frame.h"

#include <algorithm>
#include <string>

#include "platform/owl/frames/mdi_messages.h"
#include "platform/owl/gadgets/gadget_window.h"
#include "platform/owl/module.h"

namespace owl {

DEFINE_RESPONSE_TABLE1(TDecoratedFrame, TFrameWindow)
  EV_WM_SIZE,
  EV_MESSAGE(WM_MENUSELECT, EvMenuSelect),
  EV_MESSAGE(WM_ENTERIDLE, EvEnterIdle),
  EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
END_RESPONSE_TABLE;

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const char* title, TWindow* client, bool trackMenuSelection,
                                 TModule* module)
    : TFrameWindow(parent, title, client, false, module), trackMenuSelection_(trackMenuSelection) {}

// Before the frame has a window, the decoration is only recorded; once the frame exists, it is
// created and laid out here at once.
void TDecoratedFrame::Insert(TWindow& decoration, TLocation location) {
  decoration.Attr.Style |= WS_CHILD;
  decoration.SetParent(this);
  decorations_.push_back({&decoration, location});
  if (GetHandle()) {
    decoration.Create();
    Layout();
  }
}

void TDecoratedFrame::SetupWindow() {
  TFrameWindow::SetupWindow();
  Layout();
}

void TDecoratedFrame::Layout() {
  if (!GetHandle()) return;
  RECT area;
  GetClientRect(GetHandle(), &area);
  for (const Decoration& d : decorations_) {
    HWND hwnd = d.window->GetHandle();
    // The frame itself may not be shown yet: the decoration's own state counts.
    if (!hwnd || !(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT own;
    GetClientRect(hwnd, &own);
    // Each decoration keeps its own current thickness. A Top or Bottom one keeps its height and
    // spans the remaining width, and a Left or Right one keeps its width and spans the remaining
    // height. For example, an area of 0,0,800,600 with a 30-high Top bar and then a 20-high Bottom
    // bar leaves 0,30,800,580 for the client.
    const int w = own.right, h = own.bottom;
    switch (d.location) {
      case Top: MoveWindow(hwnd, area.left, area.top, area.right - area.left, h, TRUE); area.top += h; break;
      case Bottom: MoveWindow(hwnd, area.left, area.bottom - h, area.right - area.left, h, TRUE); area.bottom -= h; break;
      case Left: MoveWindow(hwnd, area.left, area.top, w, area.bottom - area.top, TRUE); area.left += w; break;
      case Right: MoveWindow(hwnd, area.right - w, area.top, w, area.bottom - area.top, TRUE); area.right -= w; break;
    }
  }
  // The max with 0 keeps the client's size from going negative when the decorations take more than
  // the frame's whole area.
  if (TWindow* client = GetClientWindow(); client && client->GetHandle()) {
    MoveWindow(client->GetHandle(), area.left, area.top, std::max<int>(area.right - area.left, 0),
               std::max<int>(area.bottom - area.top, 0), TRUE);
  }
}

void TDecoratedFrame::EvSize(UINT, const TSize&) {
  Layout();
  DefaultProcessing();
}

TMessageBar* TDecoratedFrame::GetMessageBar() const {
  for (const Decoration& d : decorations_) {
    if (auto* bar = dynamic_cast<TMessageBar*>(d.window)) return bar;
  }
  return nullptr;
}

LRESULT TDecoratedFrame::EvMenuSelect(WPARAM wParam, LPARAM lParam) {
  // With tracking off, the message gets only default handling.
  if (!trackMenuSelection_) return DefaultProcessing();
  const WORD flags = HIWORD(wParam);
  // Closed: the 32-bit form, or the older one with the flags in lParam.
  const bool closed = (flags == kMenuClosedFlags && lParam == 0) || (wParam == 0 && lParam == kMenuClosedFlags);
  if (closed) {
    menuItemId_ = 0;
    if (TMessageBar* bar = GetMessageBar()) bar->SetHintText(nullptr);
  } else {
    // Pop-ups and separators have no hint.
    menuItemId_ = (flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : LOWORD(wParam);
  }
  return 0;
}

LRESULT TDecoratedFrame::EvEnterIdle(WPARAM wParam, LPARAM) {
  if (!trackMenuSelection_ || wParam != MSGF_MENU) return DefaultProcessing();
  TMessageBar* bar = GetMessageBar();
  if (!bar) return 0;
  // Id 0 (closed menu, pop-up or separator) or an empty loaded string clears the hint instead of
  // showing an empty one.
  const std::string hint = menuItemId_ ? GetModule()->LoadString(menuItemId_) : std::string();
  bar->SetHintText(hint.empty() ? nullptr : hint.c_str());
  return 0;
}

LRESULT TDecoratedFrame::EvGetMinMaxInfo(WPARAM, LPARAM lParam) {
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (info) {
    info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minimum_.cx);
    info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minimum_.cy);
  }
  return 0;
}

}  // namespace owl

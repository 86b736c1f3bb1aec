#include <vector>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/non_client.h"
#include "platform/win/window_kinds.h"

namespace platform::qt {

Qt::WindowFlags PeerFlags(const Window& window) {
  if (window.IsChild()) return Qt::Widget;
  // A caption the program draws replaces the toolkit's frame.
  const Qt::WindowFlags frame = (window.exStyle & WS_EX_DRAWNCAPTION) ? Qt::FramelessWindowHint : Qt::WindowFlags();
  if (!(window.exStyle & WS_EX_TOOLWINDOW)) {
    if (!window.parent) return Qt::Window | frame;
    // An owned window (a dialog, an owned pop-up) is of the kind window
    // managers keep above its owner and leave out of the taskbar; the
    // toolkit marks only such kinds transient.
    Qt::WindowFlags flags = Qt::Dialog | frame;
    if (!frame && (window.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
      flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (window.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
      if (window.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
  }
  // Palettes and flyouts: above their owner (or, without one, above the
  // program's windows), no taskbar entry, never activated by being shown.
  Qt::WindowFlags flags = Qt::Tool | frame;
  if (!window.parent) flags |= Qt::WindowStaysOnTopHint;
  // A thin border (WS_BORDER is half of WS_CAPTION) is drawn by the window
  // itself, so only a whole caption asks for the toolkit's frame.
  if ((window.style & WS_POPUP) && (window.style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
  return flags;
}

}  // namespace platform::qt

namespace platform::qt {

void ApplySizeLimits(Window& window) {
  if (window.IsChild() || !window.peer) return;
  MINMAXINFO info;
  SendMessage(window.handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (Window* w = WindowSystem::Get().Find(window.handle); w && w->peer) {
    w->peer->setMinimumSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y + w->peer->ClientTop());
  }
}

void NotifyChildrenEntered(HWND previous, HWND next) {
  std::vector<HWND> entered;
  for (HWND h = next; h && (GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD); h = GetParent(h)) {
    if (previous && (h == previous || IsChild(h, previous))) break;  // the focus was inside already
    entered.push_back(h);
  }
  // Outermost first, as activation spreads inwards.
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
    if (IsWindow(*it)) SendMessage(*it, WM_CHILDACTIVATE, 0, 0);
  }
}

}  // namespace platform::qt

#include <algorithm>
#include <vector>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/non_client.h"
#include "platform/win/window_kinds.h"

namespace platform::qt {

namespace {

// The frame a window manager draws for an ordinary top-level window, as
// its style asks: a caption unless it is a pop-up without one, a close box
// with the system menu, and the minimise and maximise boxes only beside it.
Qt::WindowFlags FrameHints(DWORD style) {
  const bool caption = !(style & WS_POPUP) || (style & WS_CAPTION) == WS_CAPTION;
  if (!caption) return Qt::FramelessWindowHint;
  // Only the hints named here: the toolkit adds none of its own.
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (!(style & WS_SYSMENU)) return flags;
  flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

}  // namespace

Qt::WindowFlags PeerFlags(const Window& window) {
  if (window.IsChild()) return Qt::Widget;
  // A caption the program draws replaces the toolkit's frame.
  const bool drawn = (window.exStyle & WS_EX_DRAWNCAPTION) != 0;
  if (!(window.exStyle & WS_EX_TOOLWINDOW)) {
    // An owned window (a dialog, an owned pop-up) is of the kind window
    // managers keep above its owner and leave out of the taskbar; the
    // toolkit marks only such kinds transient.
    const Qt::WindowFlags type = window.parent ? Qt::Dialog : Qt::Window;
    return type | (drawn ? Qt::WindowFlags(Qt::FramelessWindowHint) : FrameHints(window.style));
  }
  // Palettes and flyouts: above their owner (or, without one, above the
  // program's windows), no taskbar entry, never activated by being shown.
  Qt::WindowFlags flags = Qt::Tool;
  if (drawn) flags |= Qt::FramelessWindowHint;
  if (!window.parent) flags |= Qt::WindowStaysOnTopHint;
  // A thin border (WS_BORDER is half of WS_CAPTION) is drawn by the window
  // itself, so only a whole caption asks for the toolkit's frame.
  if ((window.style & WS_POPUP) && (window.style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
  return flags;
}

bool KeepsItsSize(const Window& window) {
  return !window.IsChild() && !(window.style & WS_THICKFRAME) && !(PeerFlags(window) & Qt::FramelessWindowHint);
}

void ApplySizeLimits(Window& window) {
  if (window.IsChild() || !window.peer || KeepsItsSize(window)) return;
  // A window set into a toolkit dialog (a file dialog's preview panel) is
  // laid out by that dialog.
  if (!window.peer->isWindow()) return;
  // Without an answer the window may grow without end, as in Win32.
  MINMAXINFO info;
  info.ptMaxTrackSize = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  SendMessage(window.handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (Window* w = WindowSystem::Get().Find(window.handle); w && w->peer) {
    const int top = w->peer->ClientTop();
    w->peer->setMinimumSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y + top);
    // The largest size, maximised too (a window that keeps its groups
    // window's grid and buttons together, for one).
    const int width = std::clamp<int>(info.ptMaxTrackSize.x, info.ptMinTrackSize.x, QWIDGETSIZE_MAX);
    const int height = std::clamp<int>(info.ptMaxTrackSize.y, info.ptMinTrackSize.y, QWIDGETSIZE_MAX - top);
    w->peer->setMaximumSize(width, height + top);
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

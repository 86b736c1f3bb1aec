// The top-level window in front: which of the program's windows the
// desktop has active, and bringing one to the front (raised above the
// desktop's other windows and activated).
#include <QApplication>
#include <QGuiApplication>

#include <cstdlib>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/window_kinds.h"

using platform::qt::PeerWidget;
using platform::qt::Window;
using platform::qt::WindowSystem;

namespace {

// The X server refuses a request for the focus that is stamped earlier
// than its last change of focus, and the toolkit stamps its requests with
// the time of the last event it read: once another program has taken the
// focus since, activating a window leaves the keyboard where it was. The
// focus is asked for again at the server's own time.
void TakeFocusOnX(QWidget& peer) {
#if QT_CONFIG(xcb)
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* connection = x11->connection();
  const auto window = static_cast<xcb_window_t>(peer.winId());
  // Only a window the server shows can have the focus.
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
  const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(attributes);
  if (viewable) xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
  xcb_flush(connection);
#else
  (void)peer;
#endif
}

// Raises the shown top-level windows that owner owns, and theirs, each
// above its owner (a window manager keeps them so; without one they would
// stay under it); answers the last enabled one.
QWidget* RaiseOwnedWindows(const QWidget& owner) {
  QWidget* last = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->parentWidget() != &owner || !widget->isVisible()) continue;
    widget->raise();
    if (widget->isEnabled()) last = widget;
    if (QWidget* deeper = RaiseOwnedWindows(*widget)) last = deeper;
  }
  return last;
}

}  // namespace

namespace platform::qt {

void ActivateClicked(HWND top) {
  WindowSystem& system = WindowSystem::Get();
  Window* window = system.Find(top);
  // Tool windows (palettes, flyouts, dropped lists) get the focus only from
  // the program.
  if (!window || window->IsChild() || (window->exStyle & WS_EX_TOOLWINDOW) || !TakesInput(window)) return;
  const HWND focus = system.Focus();
  if (focus == top || IsChild(top, focus)) return;
  // A window manager that activates the window on the click has the
  // toolkit give the focus to the window in it focused last; without one,
  // or when the focus was given to a window of the program that was never
  // activated (a flyout), nothing does: the click does it.
  HWND next = top;
  if (const auto* last = window->peer ? dynamic_cast<const PeerWidget*>(window->peer->focusWidget()) : nullptr) {
    const HWND h = last->Handle();
    if (h && IsChild(top, h) && TakesInput(system.Find(h)) && system.IsVisible(*system.Find(h))) next = h;
  }
  system.SetFocus(next);
}

}  // namespace platform::qt

BOOL IsIconic(HWND hwnd) {
  const Window* window = WindowSystem::Get().Find(hwnd);
  return window && !window->IsChild() && window->peer && window->peer->isMinimized() ? TRUE : FALSE;
}

HWND GetForegroundWindow() {
  const auto* active = dynamic_cast<const PeerWidget*>(QApplication::activeWindow());
  return active ? active->Handle() : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
  WindowSystem& system = WindowSystem::Get();
  Window* window = system.Find(hwnd);
  if (!window || window->IsChild() || !system.IsVisible(*window)) return FALSE;
  PeerWidget* peer = system.EnsurePeer(*window);
  peer->raise();
  // Its dialogs come along above it; while it waits for one (it is
  // disabled), that one is activated instead, as the user must answer it.
  QWidget* waitedFor = RaiseOwnedWindows(*peer);
  if (window->style & WS_DISABLED) {
    if (QWidget* modal = QApplication::activeModalWidget()) waitedFor = modal;
    if (waitedFor) {
      waitedFor->activateWindow();
      TakeFocusOnX(*waitedFor);
    }
    return TRUE;
  }
  peer->activateWindow();
  TakeFocusOnX(*peer);
  // The keyboard follows, unless it is in the window already.
  const HWND focus = system.Focus();
  if (focus != hwnd && !IsChild(hwnd, focus)) system.SetFocus(hwnd);
  return TRUE;
}

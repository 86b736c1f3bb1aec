// The top-level window in front: which of the program's windows the
// desktop has active, and bringing one to the front (raised above the
// desktop's other windows and activated).
#include <QApplication>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"

using platform::qt::PeerWidget;
using platform::qt::Window;
using platform::qt::WindowSystem;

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
  peer->activateWindow();
  // The keyboard follows, unless it is in the window already.
  const HWND focus = system.Focus();
  if (focus != hwnd && !IsChild(hwnd, focus)) system.SetFocus(hwnd);
  return TRUE;
}

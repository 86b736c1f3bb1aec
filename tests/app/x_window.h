#pragma once
// The X window that shows one of the program's windows on a real display.

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "tests/common/x_screen.h"

// 0 while the window has none.
inline XScreen::WindowId XWindowOf(HWND hwnd) {
  const platform::qt::Window* window = platform::qt::WindowSystem::Get().Find(hwnd);
  return window && window->peer ? static_cast<XScreen::WindowId>(window->peer->winId()) : 0;
}

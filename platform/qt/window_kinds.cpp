#include "platform/qt/window_system.h"
#include "platform/win/window_kinds.h"

namespace platform::qt {

Qt::WindowFlags PeerFlags(const Window& window) {
  if (window.IsChild()) return Qt::Widget;
  if (!(window.exStyle & WS_EX_TOOLWINDOW)) return Qt::Window;
  // Palettes and flyouts: above their owner (or, without one, above the
  // program's windows), no taskbar entry, never activated by being shown.
  Qt::WindowFlags flags = Qt::Tool;
  if (!window.parent) flags |= Qt::WindowStaysOnTopHint;
  if ((window.style & WS_POPUP) && !(window.style & WS_CAPTION)) flags |= Qt::FramelessWindowHint;
  return flags;
}

}  // namespace platform::qt

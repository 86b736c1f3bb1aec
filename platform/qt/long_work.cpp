// The wait cursor as the toolkit's cursor over all of the program's
// windows, and repaints between the turns of long work.
#include "platform/win/long_work.h"

#include <QCursor>
#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include "platform/qt/window_system.h"

namespace {

int waitCursors = 0;

// The cursor reaches the display now, not when the program next waits for
// input: the work that follows answers nothing for a while.
void ShowOnTheDisplay() {
#if QT_CONFIG(xcb)
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) xcb_flush(connection);
#endif
}

}  // namespace

namespace platform {

WaitCursor::WaitCursor() {
  if (waitCursors++ > 0 || !qGuiApp) return;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  ShowOnTheDisplay();
}

WaitCursor::~WaitCursor() {
  if (--waitCursors > 0 || !qGuiApp || !QGuiApplication::overrideCursor()) return;
  QGuiApplication::restoreOverrideCursor();
  ShowOnTheDisplay();
}

bool WaitCursorShown() { return waitCursors > 0; }

void KeepWindowsShown() {
  constexpr int kRepaintIntervalMs = 40;
  if (qGuiApp) qt::WindowSystem::Get().PollInput(kRepaintIntervalMs);
}

int WaitingMotionAge(HWND hwnd) {
  if (!qGuiApp) return -1;
  qt::WindowSystem& system = qt::WindowSystem::Get();
  system.PollInput(0);
  return system.WaitingMotionAge(hwnd);
}

bool PressWaits(HWND hwnd) {
  if (!qGuiApp) return false;
  qt::WindowSystem& system = qt::WindowSystem::Get();
  system.PollInput(0);
  return system.PressWaits(hwnd);
}

}  // namespace platform

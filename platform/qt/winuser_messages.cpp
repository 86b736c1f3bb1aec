// Sending and posting messages, timers, focus, capture, cursor and keys.
#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <iterator>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/dib.h"
#include "platform/win/standard_cursors.h"

using platform::qt::Window;
using platform::qt::WindowSystem;

// Win32 entry points over WindowSystem::Get(). SendMessage calls the window procedure at once,
// while PostMessage and TrackMouseEvent queue messages through Post; timers, focus and capture
// pass straight to the window system. A standard cursor handle is the address of its entry in
// kStandardCursors, chosen by the id LoadStandardCursor is given. Any other handle is a cursor
// image that SetCursor turns into a toolkit cursor for the capture window or the window under the
// mouse. GetKeyState reads the logical key table, and GetAsyncKeyState polls toolkit input first
// and then reads the physical one.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = WindowSystem::Get().Find(hwnd);
  // An unknown handle or a window without a procedure gives 0 instead of an error.
  if (!window || !window->proc) return 0;
  return window->proc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& system = WindowSystem::Get();
  // A null hwnd is posted as a message for no window; only a non-null handle that names no window
  // fails. The time stamp is that of the message being processed.
  if (hwnd && !system.Find(hwnd)) return FALSE;
  system.Post(MSG{hwnd, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), system.cursorPos});
  return TRUE;
}

void PostQuitMessage(int exitCode) { WindowSystem::Get().PostQuit(exitCode); }

LRESULT DispatchMessage(const MSG* msg) { return msg ? WindowSystem::Get().Dispatch(*msg) : 0; }

LONG GetMessageTime() { return static_cast<LONG>(WindowSystem::Get().CurrentMessage().time); }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  return WindowSystem::Get().SetTimer(hwnd, id, elapse, proc);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) { return WindowSystem::Get().KillTimer(hwnd, id) ? TRUE : FALSE; }

HWND SetFocus(HWND hwnd) { return WindowSystem::Get().SetFocus(hwnd); }
HWND GetFocus() { return WindowSystem::Get().Focus(); }
HWND SetCapture(HWND hwnd) { return WindowSystem::Get().SetCapture(hwnd); }

BOOL ReleaseCapture() {
  WindowSystem::Get().ReleaseCapture();
  return TRUE;
}

HWND GetCapture() { return WindowSystem::Get().Capture(); }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = WindowSystem::Get().cursorPos;
  return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  WindowSystem& system = WindowSystem::Get();
  if (!track || !system.Find(track->hwndTrack)) return FALSE;
  if (track->dwFlags & TME_CANCEL) {
    // Cancelling clears the tracking only when this window is the tracked one; a cancel for
    // another window succeeds and changes nothing.
    if (system.leaveTracked == track->hwndTrack) system.leaveTracked = nullptr;
    return TRUE;
  }
  if (!(track->dwFlags & TME_LEAVE)) return TRUE;
  // While the mouse is over the window, WM_MOUSELEAVE waits until it leaves; otherwise the mouse
  // is already elsewhere, so the message is posted now.
  if (system.mouseWindow == track->hwndTrack) {
    system.leaveTracked = track->hwndTrack;
  } else {
    system.Post(MSG{track->hwndTrack, WM_MOUSELEAVE, 0, 0, static_cast<DWORD>(GetMessageTime()), system.cursorPos});
  }
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // The stored position is set first, so GetCursorPos reports it before the toolkit reports any
  // motion.
  WindowSystem::Get().cursorPos = POINT{x, y};
  QCursor::setPos(x, y);
  return TRUE;
}

namespace {

struct StandardCursor {
  uintptr_t id;
  Qt::CursorShape shape;
};

// Each id is compared with the pointer value of the name given to LoadStandardCursor. The handle
// given out is the entry's address, which IsStandardCursor recognises because it lies within this
// array.
const StandardCursor kStandardCursors[] = {
    {32512, Qt::ArrowCursor},     {32513, Qt::IBeamCursor},   {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},     {32516, Qt::UpArrowCursor}, {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor}, {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor},   {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},      {32651, Qt::WhatsThisCursor},
};

const StandardCursor* CursorOf(HCURSOR cursor) { return reinterpret_cast<const StandardCursor*>(cursor); }

}  // namespace

namespace platform {

HCURSOR LoadStandardCursor(LPCSTR name) {
  for (const StandardCursor& cursor : kStandardCursors) {
    // A name that is not in the table gives a null handle.
    if (reinterpret_cast<uintptr_t>(name) == cursor.id) return reinterpret_cast<HCURSOR>(const_cast<StandardCursor*>(&cursor));
  }
  return nullptr;
}

bool IsStandardCursor(HCURSOR cursor) {
  auto* address = reinterpret_cast<const StandardCursor*>(cursor);
  return address >= std::begin(kStandardCursors) && address < std::end(kStandardCursors);
}

}  // namespace platform

namespace {

QCursor ToolkitCursor(HCURSOR cursor) {
  // A null cursor hides the pointer over the window.
  if (!cursor) return QCursor(Qt::BlankCursor);
  if (platform::IsStandardCursor(cursor)) return QCursor(CursorOf(cursor)->shape);
  const platform::IconImage* image = platform::CursorFromHandle(cursor);
  // The image is copied pixel by pixel into an ARGB32 image, and the hot spot is taken from the
  // cursor image.
  QImage pixels(image->width, image->height, QImage::Format_ARGB32);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) pixels.setPixel(x, y, image->Pixel(x, y));
  }
  return QCursor(QPixmap::fromImage(pixels), image->hotspot.x, image->hotspot.y);
}

}  // namespace

HCURSOR SetCursor(HCURSOR cursor) {
  WindowSystem& system = WindowSystem::Get();
  HCURSOR previous = system.cursor;
  system.cursor = cursor;
  // While a window holds the capture, it gets the cursor even if the mouse was last over another
  // window.
  HWND over = system.Capture() ? system.Capture() : system.mouseWindow;
  if (Window* window = system.Find(over); window && window->peer) {
    const bool lasting = !cursor || platform::IsStandardCursor(cursor);
    // The toolkit cursor is built and shown only when the peer does not already show this handle.
    if (!window->peer->ShowsCursor(cursor)) window->peer->ShowCursor(cursor, ToolkitCursor(cursor), lasting);
  }
  return previous;
}

HCURSOR GetCursor() { return WindowSystem::Get().cursor; }

SHORT GetKeyState(int virtualKey) {
  // Masking keeps any key code within the 256 entries of the table.
  uint8_t state = WindowSystem::Get().logicalKeys[static_cast<size_t>(virtualKey) & 0xFF];
  // State 0x81 (down and toggled) gives 0x8001, a negative SHORT, so callers can test the down bit
  // with < 0.
  return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey) {
  WindowSystem& system = WindowSystem::Get();
  system.PollInput();
  size_t vk = static_cast<size_t>(virtualKey) & 0xFF;
  // The low bit means pressed since the last query of this key. It is cleared right after, so a
  // second call returns 0 there unless the key went down again in between.
  SHORT state = static_cast<SHORT>((system.physicalDown[vk] ? 0x8000 : 0) | (system.pressedSincePoll[vk] ? 1 : 0));
  system.pressedSincePoll[vk] = false;
  return state;
}

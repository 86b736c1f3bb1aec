// Drawn captions: a strip above the client area that the window system
// fills and the program draws on through WM_NCPAINT, with clicks in it
// arriving as WM_NCHITTEST and WM_NC button messages.
#include <QIcon>
#include <QPixmap>
#include <QWindow>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/dib.h"
#include "platform/win/non_client.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace platform::qt {
namespace {

HWND TopLevelOf(HWND hwnd) {
  while (hwnd && (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

bool HasDrawnCaption(HWND hwnd) {
  Window* window = WindowSystem::Get().Find(hwnd);
  return window && window->captionHeight > 0;
}

bool IsActive(const Window& window) {
  HWND focus = WindowSystem::Get().Focus();
  return focus && TopLevelOf(focus) == window.handle;
}

void PaintCaption(Window& window, bool active) {
  HDC dc = CreateFrameDC(window);
  RECT strip{0, 0, window.Width(), window.captionHeight};
  HBRUSH brush = CreateSolidBrush(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  FillRect(dc, &strip, brush);
  DeleteObject(brush);
  // The title, left in the strip; the program's buttons go on the right.
  constexpr int kTitleMargin = 4;
  RECT title{kTitleMargin, 0, window.Width() - kTitleMargin, window.captionHeight};
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawText(dc, window.text.c_str(), static_cast<int>(window.text.size()), &title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteDC(dc);
}

void Repaint(HWND hwnd) {
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
  if (Window* window = WindowSystem::Get().Find(hwnd); window && window->peer) window->peer->update();
}

}  // namespace

void ShowIcon(Window& window) {
  if (!window.peer || window.IsChild()) return;
  // The toolkit shows one icon for a window: the big one when there is one.
  HICON shown = window.icons[1] ? window.icons[1] : window.icons[0];
  const IconImage* image = shown ? IconFromHandle(shown) : nullptr;
  if (!image || image->argb.empty()) {
    window.peer->setWindowIcon(QIcon());
    return;
  }
  QImage pixels(reinterpret_cast<const uchar*>(image->argb.data()), image->width, image->height, QImage::Format_ARGB32);
  window.peer->setWindowIcon(QIcon(QPixmap::fromImage(pixels.copy())));
}

void AttachDrawnCaption(Window& window) {
  if (window.IsChild() || !window.peer) return;
  window.captionHeight = GetSystemMetrics(SM_CYCAPTION);
  window.peer->SetClientTop(window.captionHeight);
  window.peer->resize(window.Width(), window.Height() + window.captionHeight);
  Repaint(window.handle);
}

bool IsNonClientMessage(UINT message) {
  return message == WM_SETICON || message == WM_NCHITTEST || message == WM_NCPAINT || message == WM_NCACTIVATE ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONUP);
}

LRESULT DefNonClientProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETICON: {
      const size_t which = wParam == ICON_BIG ? 1 : 0;
      HICON previous = window.icons[which];
      window.icons[which] = reinterpret_cast<HICON>(lParam);
      ShowIcon(window);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_NCHITTEST: {
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT rect;
      GetWindowRect(window.handle, &rect);
      if (point.x < rect.left || point.x >= rect.right || point.y < rect.top || point.y >= rect.bottom) return HTNOWHERE;
      return point.y < rect.top + window.captionHeight ? HTCAPTION : HTCLIENT;
    }
    case WM_NCPAINT:
      if (window.captionHeight) PaintCaption(window, IsActive(window));
      return 0;
    case WM_NCACTIVATE:
      if (window.captionHeight) PaintCaption(window, wParam != FALSE);
      return TRUE;
    case WM_NCLBUTTONDOWN:
      // Dragging the caption moves the window, as the desktop does it.
      if (wParam == HTCAPTION && window.peer && window.peer->windowHandle()) window.peer->windowHandle()->startSystemMove();
      return 0;
    default: return 0;
  }
}

void FocusMoved(HWND previous, HWND next) {
  NotifyChildrenEntered(previous, next);
  const HWND lost = TopLevelOf(previous), gained = TopLevelOf(next);
  if (lost == gained) return;
  if (IsWindow(lost) && HasDrawnCaption(lost)) {
    SendMessage(lost, WM_NCACTIVATE, FALSE, 0);
    Repaint(lost);
  }
  if (IsWindow(gained) && HasDrawnCaption(gained)) {
    SendMessage(gained, WM_NCACTIVATE, TRUE, 0);
    Repaint(gained);
  }
}

void CaptionMouse(HWND hwnd, UINT clientMessage, POINT peerPoint) {
  WindowSystem& system = WindowSystem::Get();
  Window* window = system.Find(hwnd);
  if (!window) return;
  RECT rect;
  GetWindowRect(hwnd, &rect);
  const POINT screen{rect.left + peerPoint.x, rect.top + peerPoint.y};
  system.cursorPos = screen;
  const LPARAM where = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
  // The hit code comes from the window now, the button message through the
  // queue like any input; the focus stays where it is.
  const LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, where);
  const UINT message = clientMessage - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
  system.Post(MSG{hwnd, message, static_cast<WPARAM>(hit), where, 0, screen});
}

}  // namespace platform::qt

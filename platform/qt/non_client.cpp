// Drawn captions: a strip above the client area that the window system
// fills and the program draws on through WM_NCPAINT, with clicks in it
// arriving as WM_NCHITTEST and WM_NC button messages.
#include <QIcon>
#include <QPixmap>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/caption_fit.h"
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
  return focus && (focus == window.handle || IsChild(window.handle, focus));
}

bool Contains(HWND outer, HWND inner) { return inner && (inner == outer || IsChild(outer, inner)); }

// The windows with a drawn caption that contain from but not to.
std::vector<HWND> CaptionsLeft(HWND from, HWND to) {
  std::vector<HWND> left;
  for (HWND h = from; h; h = (GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr) {
    if (HasDrawnCaption(h) && !Contains(h, to)) left.push_back(h);
  }
  return left;
}

// The caption's boxes from the right end: close, maximise, minimise, as
// the window's style asks for them.
std::vector<LRESULT> CaptionBoxes(const Window& window) {
  std::vector<LRESULT> boxes;
  if (window.style & WS_SYSMENU) boxes.push_back(HTCLOSE);
  if (window.style & WS_MAXIMIZEBOX) boxes.push_back(HTMAXBUTTON);
  if (window.style & WS_MINIMIZEBOX) boxes.push_back(HTMINBUTTON);
  return boxes;
}

// The index-th box from the right, in window coordinates.
RECT BoxRect(const Window& window, size_t index) {
  const int size = window.captionHeight - 4;
  const int right = window.Width() - 2 - static_cast<int>(index) * (size + 2);
  return RECT{right - size, 2, right, 2 + size};
}

// A box that brings the window back to its normal size.
bool IsRestoreBox(const Window& window, LRESULT box) {
  return (box == HTMAXBUTTON && (window.style & WS_MAXIMIZE)) || (box == HTMINBUTTON && (window.style & WS_MINIMIZE));
}

void PaintBox(HDC dc, const Window& window, size_t index, LRESULT box) {
  const RECT r = BoxRect(window, index);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  constexpr int kInset = 4;
  const RECT in{r.left + kInset, r.top + kInset, r.right - kInset, r.bottom - kInset};
  if (box == HTCLOSE) {
    MoveToEx(dc, in.left, in.top, nullptr);
    LineTo(dc, in.right, in.bottom);
    MoveToEx(dc, in.right - 1, in.top, nullptr);
    LineTo(dc, in.left - 1, in.bottom);
  } else if (IsRestoreBox(window, box)) {
    // Two overlapping windows.
    const int step = std::max<int>((in.right - in.left) / 3, 1);
    Rectangle(dc, in.left + step, in.top, in.right, in.bottom - step);
    Rectangle(dc, in.left, in.top + step, in.right - step, in.bottom);
  } else if (box == HTMAXBUTTON) {
    Rectangle(dc, in.left, in.top, in.right, in.bottom);
    MoveToEx(dc, in.left, in.top + 1, nullptr);
    LineTo(dc, in.right, in.top + 1);
  } else {
    MoveToEx(dc, in.left, in.bottom - 1, nullptr);
    LineTo(dc, in.right, in.bottom - 1);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// The sizing border of a window with WS_THICKFRAME: a band along the
// window's edges, SM_CXFRAME wide, over the caption and the client area.
LRESULT BorderHit(const Window& window, POINT local, int height) {
  if (!(window.style & WS_THICKFRAME) || (window.style & (WS_MAXIMIZE | WS_MINIMIZE))) return HTNOWHERE;
  const int band = GetSystemMetrics(SM_CXFRAME);
  const bool left = local.x < band, right = local.x >= window.Width() - band;
  const bool top = local.y < band, bottom = local.y >= height - band;
  if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
  if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  return HTNOWHERE;
}

// The title as it fits the width in the DC's font, cut as captions are.
std::string FittedTitle(HDC dc, const std::string& text, int width) {
  return CutAtEnd(text, [dc, width](const std::string& shown) {
    SIZE size{};
    GetTextExtentPoint32(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    return size.cx <= width;
  });
}

void PaintCaption(Window& window, bool active) {
  HDC dc = CreateFrameDC(window);
  RECT strip{0, 0, window.Width(), window.captionHeight};
  HBRUSH brush = CreateSolidBrush(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  FillRect(dc, &strip, brush);
  DeleteObject(brush);
  // The title, left in the strip up to the boxes; the program's buttons go
  // on the right.
  constexpr int kTitleMargin = 4;
  const std::vector<LRESULT> boxes = CaptionBoxes(window);
  const int end = boxes.empty() ? window.Width() : BoxRect(window, boxes.size() - 1).left;
  RECT title{kTitleMargin, 0, end - kTitleMargin, window.captionHeight};
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  const std::string shown = FittedTitle(dc, window.text, title.right - title.left);
  DrawText(dc, shown.c_str(), static_cast<int>(shown.size()), &title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  for (size_t i = 0; i < boxes.size(); ++i) PaintBox(dc, window, i, boxes[i]);
  DeleteDC(dc);
}

}  // namespace

void RepaintCaption(HWND hwnd) {
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
  if (Window* window = WindowSystem::Get().Find(hwnd); window && window->peer) window->peer->update();
}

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

void MeasureDrawnCaption(Window& target) {
  const HWND hwnd = target.handle;
  RECT area{0, 0, target.Width(), target.Height()};
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&area));
  // The window may have gone while it answered.
  Window* window = WindowSystem::Get().Find(hwnd);
  if (!window) return;
  window->captionHeight = std::clamp<int>(area.top, 0, 4 * GetSystemMetrics(SM_CYCAPTION));
  window->rect = window->ClientOfWhole(window->rect);
}

void AttachDrawnCaption(Window& window) {
  if (!window.peer || window.captionHeight == 0) return;
  window.peer->SetClientTop(window.captionHeight);
  window.peer->PlaceClient(window.rect);
  RepaintCaption(window.handle);
}

bool IsNonClientMessage(UINT message) {
  return message == WM_SETICON || message == WM_MOUSEACTIVATE || message == WM_NCCALCSIZE || message == WM_NCHITTEST ||
         message == WM_NCPAINT || message == WM_NCACTIVATE || message == WM_SYSCOMMAND ||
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
    case WM_NCCALCSIZE:
      // The caption with the frame's top edge above it, as tall as on Win32.
      if (lParam) reinterpret_cast<RECT*>(lParam)->top += GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
      return 0;
    case WM_NCHITTEST: {
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT rect;
      GetWindowRect(window.handle, &rect);
      if (point.x < rect.left || point.x >= rect.right || point.y < rect.top || point.y >= rect.bottom) return HTNOWHERE;
      const POINT local{point.x - rect.left, point.y - rect.top};
      if (const LRESULT border = BorderHit(window, local, rect.bottom - rect.top); border != HTNOWHERE) return border;
      if (point.y >= rect.top + window.captionHeight) return HTCLIENT;
      const std::vector<LRESULT> boxes = CaptionBoxes(window);
      for (size_t i = 0; i < boxes.size(); ++i) {
        const RECT box = BoxRect(window, i);
        if (local.x >= box.left && local.x < box.right && local.y >= box.top && local.y < box.bottom) return boxes[i];
      }
      return HTCAPTION;
    }
    case WM_NCPAINT:
      if (window.captionHeight) PaintCaption(window, IsActive(window));
      return 0;
    case WM_NCACTIVATE:
      if (window.captionHeight) PaintCaption(window, wParam != FALSE);
      return TRUE;
    case WM_NCLBUTTONDOWN:
      // Dragging a top-level caption moves the window, as the desktop does it.
      if (wParam == HTCAPTION && !window.IsChild() && window.peer && window.peer->windowHandle()) {
        window.peer->windowHandle()->startSystemMove();
      }
      return 0;
    case WM_NCLBUTTONDBLCLK:
      // A double click on the caption maximises the window or brings it back.
      if (wParam == HTCAPTION && (window.style & WS_MAXIMIZEBOX)) {
        const UINT command = (window.style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE;
        PostMessage(window.handle, WM_SYSCOMMAND, command, lParam);
      }
      return 0;
    case WM_NCLBUTTONUP: {
      // The boxes do what the system menu's items would.
      const auto hit = static_cast<LRESULT>(wParam);
      if (hit == HTCLOSE) PostMessage(window.handle, WM_CLOSE, 0, 0);
      if (hit == HTMINBUTTON || hit == HTMAXBUTTON) {
        const UINT command = IsRestoreBox(window, hit) ? SC_RESTORE : hit == HTMINBUTTON ? SC_MINIMIZE : SC_MAXIMIZE;
        PostMessage(window.handle, WM_SYSCOMMAND, command, lParam);
      }
      return 0;
    }
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(window.handle, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: if (!window.IsChild()) ShowWindow(window.handle, SW_MINIMIZE); break;
        case SC_MAXIMIZE: if (!window.IsChild()) ShowWindow(window.handle, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: if (!window.IsChild()) ShowWindow(window.handle, SW_RESTORE); break;
        case SC_KEYMENU: {
          Window* top = &window;
          while (top->IsChild() && top->parent) top = top->parent;
          if (top->menu) OpenMenuByMnemonic(*top, static_cast<char>(lParam));
          break;
        }
        default: break;
      }
      return 0;
    case WM_MOUSEACTIVATE:
      if (window.IsChild() && window.parent) return SendMessage(window.parent->handle, message, wParam, lParam);
      return MA_ACTIVATE;
    default: return 0;
  }
}

void FocusMoved(HWND previous, HWND next) {
  NotifyChildrenEntered(previous, next);
  for (HWND lost : CaptionsLeft(previous, next)) {
    SendMessage(lost, WM_NCACTIVATE, FALSE, 0);
    if (IsWindow(lost)) RepaintCaption(lost);
  }
  for (HWND gained : CaptionsLeft(next, previous)) {
    SendMessage(gained, WM_NCACTIVATE, TRUE, 0);
    if (IsWindow(gained)) RepaintCaption(gained);
  }
}

void MouseActivate(HWND hwnd, UINT message) {
  if (!IsWindow(hwnd)) return;
  const HWND top = TopLevelOf(hwnd);
  const LRESULT answer = SendMessage(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                     MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(message)));
  // Input the mouse is captured for belongs to the capturing window, which
  // activates nothing.
  if (answer == MA_ACTIVATE && !WindowSystem::Get().Capture()) ActivateClicked(top);
}

bool BorderPress(HWND hwnd, UINT message, POINT client) {
  WindowSystem& system = WindowSystem::Get();
  if (message != WM_LBUTTONDOWN || system.Capture()) return false;
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  // The nearest sizable child window with a drawn caption at or above hwnd.
  for (HWND h = hwnd; h; h = GetParent(h)) {
    const Window* window = system.Find(h);
    if (!window || !window->IsChild()) return false;
    if (window->captionHeight == 0 || !(window->style & WS_THICKFRAME)) continue;
    const LPARAM where = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
    const LRESULT hit = SendMessage(h, WM_NCHITTEST, 0, where);
    if (hit < HTLEFT || hit > HTBOTTOMRIGHT) return false;
    system.cursorPos = screen;
    system.PostInput(MSG{h, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), where, 0, screen});
    return true;
  }
  return false;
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
  system.PostInput(MSG{hwnd, message, static_cast<WPARAM>(hit), where, 0, screen});
}

}  // namespace platform::qt

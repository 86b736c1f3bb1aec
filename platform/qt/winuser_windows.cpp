// Window classes, windows and their geometry and state.
#include <QCursor>

#include <algorithm>
#include <cstring>

#include "platform/qt/caption_fit.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "platform/win/non_client.h"
#include "platform/win/gdi/region_fill.h"
#include "platform/win/gdi/screen_dc.h"
#include "platform/win/wingdi.h"

using platform::qt::Window;
using platform::qt::WindowSystem;

namespace {

// Looks a handle up in the single WindowSystem; an unknown or destroyed handle gives null, which
// each entry point below tests before using the window.
Window* Find(HWND hwnd) { return WindowSystem::Get().Find(hwnd); }

// Converts a RECT's right and bottom edges into a width and height: {10, 20, 110, 70} becomes a
// QRect at (10, 20) sized 100×50.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

// A null class description registers nothing and returns atom 0.
ATOM RegisterClass(const WNDCLASS* wndClass) { return wndClass ? WindowSystem::Get().Register(*wndClass) : 0; }

// Creates the window through the window system, then sends WM_NCCREATE, WM_CREATE and WM_SIZE in
// that order before the optional show. After each message the handle is checked again, because a
// handler may have destroyed the window; in that case null is returned.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  WindowSystem& system = WindowSystem::Get();
  const platform::qt::WindowClass* windowClass = system.FindClass(className);
  Window* parentWindow = parent ? system.Find(parent) : nullptr;
  // Creation fails for an unknown class, for a parent handle that names no window, and for a
  // WS_CHILD window without a parent.
  if (!windowClass || (parent && !parentWindow) || ((style & WS_CHILD) && !parentWindow)) return nullptr;
  constexpr int kDefaultX = 40, kDefaultY = 40, kDefaultWidth = 1024, kDefaultHeight = 768;
  // Only x is tested for CW_USEDEFAULT and it stands for both coordinates, just as width stands
  // for both sizes below. A top-level window lands at (40, 40) and a child at its parent's origin.
  if (x == CW_USEDEFAULT) {
    x = (style & WS_CHILD) ? 0 : kDefaultX;
    y = (style & WS_CHILD) ? 0 : kDefaultY;
  }
  if (width == CW_USEDEFAULT) {
    width = kDefaultWidth;
    height = kDefaultHeight;
  }
  // For a child, the menu argument carries its control id; a top-level window gets id 0.
  UINT_PTR id = (style & WS_CHILD) ? reinterpret_cast<UINT_PTR>(menu) : 0;
  Window* window = system.Create(*windowClass, exStyle, style, platform::qt::PlacedRect(x, y, width, height),
                                 parentWindow, id, windowName);
  HWND hwnd = window->handle;
  // The window's rectangle as the window system keeps it.
  x = window->rect.left;
  y = window->rect.top;
  width = window->Width();
  height = window->Height();
  // CREATESTRUCT's fields run opposite to the argument order (cy before cx, y before x), so the
  // initializer lists them that way. Handlers see the placed geometry, not the requested values.
  CREATESTRUCT create{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                      className, exStyle};
  // A zero answer to WM_NCCREATE refuses the window, which is then destroyed.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // The window's size is the whole window's: a drawn caption takes its top.
  if ((exStyle & WS_EX_DRAWNCAPTION) && IsWindow(hwnd)) platform::qt::MeasureDrawnCaption(*Find(hwnd));
  if (!IsWindow(hwnd)) return nullptr;
  // An answer of -1 to WM_CREATE refuses the window the same way; any other answer accepts it.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  Window* made = Find(hwnd);
  // The first WM_SIZE carries the client size, with each side cut to 16 bits to fit MAKELPARAM.
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(made->ClientWidth()), static_cast<WORD>(made->ClientHeight())));
  // WS_VISIBLE in the creation style shows the window only after creation has finished, and
  // WS_MAXIMIZE then chooses the maximized show.
  if ((style & WS_VISIBLE) && IsWindow(hwnd)) ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// Returns FALSE only for a handle the window system does not know; otherwise the window system
// destroys the window and TRUE is returned.
BOOL DestroyWindow(HWND hwnd) {
  if (!Find(hwnd)) return FALSE;
  WindowSystem::Get().Destroy(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return hwnd && Find(hwnd) ? TRUE : FALSE; }

// Default handling for messages a window procedure passes on. Non-client messages go to the
// non-client code first, and any message not listed answers 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  if (platform::qt::IsNonClientMessage(message)) return platform::qt::DefNonClientProc(*window, message, wParam, lParam);
  switch (message) {
    // Answering TRUE lets creation continue when a procedure leaves WM_NCCREATE to this default.
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // An empty begin/end pair validates the invalid region, so an unhandled WM_PAINT does not
      // keep coming back.
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH background = window->windowClass->background;
      // Without a class brush, or without a device context in wParam, nothing is erased and 0
      // reports that.
      if (!background || !wParam) return 0;
      RECT client{0, 0, window->ClientWidth(), window->ClientHeight()};
      // Small values name a system colour, plus one.
      constexpr uintptr_t kSystemColourLimit = 32;
      // Class brush values up to 32 are colour indexes plus one: a background of 6 fills with
      // system colour 5 through a temporary brush deleted right after. Larger values are real
      // brushes.
      if (reinterpret_cast<uintptr_t>(background) <= kSystemColourLimit) {
        HBRUSH brush = CreateSolidBrush(GetSysColor(static_cast<int>(reinterpret_cast<uintptr_t>(background)) - 1));
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
      } else {
        FillRect(reinterpret_cast<HDC>(wParam), &client, background);
      }
      // Answering 1 tells BeginPaint that the background was erased.
      return 1;
    }
    case WM_SETCURSOR:
      // Returns FALSE when the class has no cursor, so that the caller can choose one.
      if (!window->windowClass->cursor) return FALSE;
      SetCursor(window->windowClass->cursor);
      return TRUE;
    case WM_SETTEXT:
      // A null text pointer clears the title.
      window->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      platform::qt::ShowCaption(*window);
      // A drawn caption shows the new title at once.
      if (window->captionHeight) platform::qt::RepaintCaption(hwnd);
      return TRUE;
    case WM_GETTEXT: {
      // A zero-sized buffer cannot hold even the terminator, so nothing is written.
      if (wParam == 0 || !lParam) return 0;
      // At most size minus one characters are copied, leaving room for the terminator: the text
      // "Hello" in a 4-byte buffer copies "Hel" and returns 3.
      size_t count = std::min(window->text.size(), static_cast<size_t>(wParam) - 1);
      std::memcpy(reinterpret_cast<LPSTR>(lParam), window->text.data(), count);
      reinterpret_cast<LPSTR>(lParam)[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    case WM_SETFONT:
      // Only the handle is stored; this code never deletes the font.
      window->font = reinterpret_cast<HFONT>(wParam);
      // A nonzero low word of lParam asks for a repaint with erase.
      if (lParam & 0xFFFF) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(window->font);
    case WM_SYSCHAR:
      // Alt with a character that no accelerator and no window took: the
      // menu bar's pop-up with that mnemonic (tab, escape and space open
      // nothing here).
      if ((lParam & KF_ALTDOWN_BIT) && wParam > ' ') SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return 0;
    default: return 0;
  }
}

// A null procedure answers 0 instead of being called.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// Only four indexes are kept; any other index reads 0.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_USERDATA: return window->userData;
    case GWLP_ID: return static_cast<LONG_PTR>(window->id);
    case GWL_STYLE: return static_cast<LONG_PTR>(window->style);
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  // The old value is read before the write so that it can be returned. For an unknown index
  // nothing changes and 0 is returned.
  LONG_PTR previous = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC: window->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_USERDATA: window->userData = value; break;
    case GWLP_ID: window->id = static_cast<UINT_PTR>(value); break;
    // Writing GWL_STYLE only stores the bits; nothing here moves, repaints or shows the window.
    case GWL_STYLE: window->style = static_cast<DWORD>(value); break;
    default: return 0;
  }
  return previous;
}

HWND GetParent(HWND hwnd) {
  Window* window = Find(hwnd);
  // Returns null both for an unknown window and for a window without a parent.
  return window && window->parent ? window->parent->handle : nullptr;
}

// TRUE when parent is reached by walking up through child windows. The walk stops at the first
// window that is not a child, so ancestors beyond a top-level window never count.
BOOL IsChild(HWND parent, HWND hwnd) {
  Window* window = Find(hwnd);
  for (; window && window->IsChild(); window = window->parent) {
    if (window->parent && window->parent->handle == parent) return TRUE;
  }
  return FALSE;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* window = Find(hwnd);
  return window ? static_cast<int>(window->id) : 0;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  // Goes through WM_SETTEXT so the window procedure sees the change; an unknown handle gives FALSE
  // without sending anything.
  return Find(hwnd) ? static_cast<BOOL>(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text))) : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The buffer is emptied first, so it holds an empty string even when the send writes nothing.
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

// The length excludes the terminator, so a buffer for the text needs one more byte.
int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  Window* window = Find(hwnd);
  if (!window || !point) return FALSE;
  // Both conversions shift by the client area's screen origin from the window system: with origin
  // (100, 50), screen point (130, 70) becomes client point (30, 20), and ClientToScreen adds it
  // back.
  POINT origin = WindowSystem::Get().ClientOrigin(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  Window* window = Find(hwnd);
  if (!window || !point) return FALSE;
  POINT origin = WindowSystem::Get().ClientOrigin(*window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

// The client rectangle always starts at (0, 0); only its size comes from the window.
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* window = Find(hwnd);
  if (!window || !rect) return FALSE;
  *rect = RECT{0, 0, window->ClientWidth(), window->ClientHeight()};
  return TRUE;
}

// This is the whole window's rectangle, frame included, as the window system reports it.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* window = Find(hwnd);
  if (!window || !rect) return FALSE;
  *rect = WindowSystem::Get().WholeRect(*window);
  return TRUE;
}

// The rectangle given is the whole window's, frame included, and repaint is passed on as a flag.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* window = Find(hwnd);
  if (!window) return FALSE;
  WindowSystem::Get().PlaceWhole(*window, platform::qt::PlacedRect(x, y, width, height), repaint != FALSE);
  return TRUE;
}

// Returns the previous disabled state, not success. A call that changes nothing returns at once,
// without sending WM_ENABLE.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* window = Find(hwnd);
  if (!window) return FALSE;
  bool wasDisabled = (window->style & WS_DISABLED) != 0;
  if (wasDisabled == !enable) return wasDisabled;
  window->style = enable ? (window->style & ~WS_DISABLED) : (window->style | WS_DISABLED);
  // Only a child window's toolkit widget is disabled along with it; for a top-level window only
  // the style bit changes.
  if (window->peer && window->IsChild()) window->peer->setEnabled(enable != FALSE);
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* window = Find(hwnd);
  return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether WS_VISIBLE was set before the command, not whether the command succeeded.
BOOL ShowWindow(HWND hwnd, int command) {
  Window* window = Find(hwnd);
  if (!window) return FALSE;
  bool wasVisible = (window->style & WS_VISIBLE) != 0;
  WindowSystem::Get().Show(*window, command);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* window = Find(hwnd);
  // Visibility comes from the window system, not from the WS_VISIBLE bit alone.
  return window && WindowSystem::Get().IsVisible(*window) ? TRUE : FALSE;
}

// ---- Painting ---------------------------------------------------------------

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Window* window = Find(hwnd);
  if (!window) return FALSE;
  WindowSystem& system = WindowSystem::Get();
  // A null rectangle invalidates the whole client rectangle, and the erase request is passed to
  // the window system with the region.
  system.Invalidate(*window, rect ? QRegion(ToQRect(*rect)) : QRegion(system.ClientRect(*window)), erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* window = Find(hwnd);
  if (!window) return FALSE;
  // A null rectangle validates everything that is currently invalid.
  WindowSystem::Get().Validate(*window, rect ? QRegion(ToQRect(*rect)) : window->invalid);
  return TRUE;
}

// The erase argument is ignored. The result is FALSE when nothing is invalid, and the rectangle is
// still written from the empty bounds.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Window* window = Find(hwnd);
  if (!window) return FALSE;
  QRect bounds = window->invalid.boundingRect();
  // Left plus width and top plus height give the exclusive right and bottom edges that RECT
  // expects.
  if (rect) *rect = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
  return bounds.isEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  Window* window = Find(hwnd);
  if (!window) return FALSE;
  // Paints at once only when something is invalid; otherwise nothing happens.
  if (!window->invalid.isEmpty()) WindowSystem::Get().Paint(*window);
  return TRUE;
}

// Takes the invalid region and validates it, then hands out a device context clipped to that
// region and sends the background erase if one was requested.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Window* window = Find(hwnd);
  if (!window || !paint) return nullptr;
  QRegion region = window->invalid;
  QRect bounds = region.boundingRect();
  paint->rcPaint = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()};
  bool erase = window->eraseBackground;
  // Validating before drawing means that any invalidation made during the paint stays for the next
  // one.
  WindowSystem::Get().Validate(*window, region);
  paint->hdc = WindowSystem::Get().CreateWindowDC(*window, &region);
  paint->fErase = FALSE;
  // fErase is TRUE when WM_ERASEBKGND answered 0, telling the paint code that the background still
  // needs erasing.
  if (erase) paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
  return paint->hdc;
}

// A null PAINTSTRUCT releases a null context.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  return ReleaseDC(hwnd, paint ? paint->hdc : nullptr) ? TRUE : FALSE;
}

HDC GetDC(HWND hwnd) {
  // A null window gives a device context for the whole screen.
  if (!hwnd) return gdi::CreateScreenDC();
  Window* window = Find(hwnd);
  return window ? WindowSystem::Get().CreateWindowDC(*window, nullptr) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
  Window* window = Find(hwnd);
  // With a drawn caption the window context is a frame context that includes the caption;
  // otherwise it is the ordinary window context.
  if (window && window->captionHeight) return platform::qt::CreateFrameDC(*window);
  return GetDC(hwnd);
}

int ReleaseDC(HWND hwnd, HDC dc) {
  // A context that KeepReleasedDC claims is not deleted here.
  if (dc && !platform::qt::KeepReleasedDC(dc)) DeleteDC(dc);
  // For the screen, returns 1 when a context was passed.
  if (!hwnd) return dc ? 1 : 0;
  // What was drawn has asked for its toolkit paint while it was drawn
  // (window_surface.cpp): releasing repaints nothing more.
  return Find(hwnd) ? 1 : 0;
}

// Returns 1 after filling, and 0 for an unknown context, a null rectangle or a null brush.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  gdi::DeviceContext* context = gdi::FromHandle(dc);
  if (!context || !rect || !brush) return 0;
  // Logical units like FillRgn, but the brush is copied whatever the
  // raster operation.
  gdi::FillLogicalRegion(*context, gdi::Region::FromRect(*rect), *static_cast<gdi::Brush*>(brush), R2_COPYPEN);
  return 1;
}

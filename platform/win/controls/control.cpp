/*
 * Keeps each control's state object in a map keyed by window handle. ControlProcOf creates the
 * object on WM_NCCREATE, passes every message to its Handle and erases it on WM_NCDESTROY, holding
 * its own shared_ptr so the object outlives the erase until the message returns. The Control
 * helpers notify and query the parent through SendMessage, read the font that DefWindowProc stores
 * and set up paint DCs. The free helpers cache system colour brushes, read window text, draw
 * frames and copy text into caller buffers.
 */
#include "platform/win/controls/control.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace platform::controls {
namespace {

// Keyed by handle; shared so that a message being handled keeps its
// control alive through the window's destruction.
std::map<HWND, std::shared_ptr<Control>>& Controls() {
  static std::map<HWND, std::shared_ptr<Control>> controls;
  return controls;
}

}  // namespace

Control* FindControl(HWND hwnd) {
  auto it = Controls().find(hwnd);
  return it == Controls().end() ? nullptr : it->second.get();
}

LRESULT ControlProcOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                      std::unique_ptr<Control> (*make)(HWND)) {
  auto& controls = Controls();
  auto it = controls.find(hwnd);
  if (it == controls.end()) {
    // A window with no state yet gets default handling, until WM_NCCREATE creates its object.
    if (message != WM_NCCREATE) return DefWindowProc(hwnd, message, wParam, lParam);
    it = controls.emplace(hwnd, std::shared_ptr<Control>(make(hwnd))).first;
  }
  // This copy keeps the object alive if Handle destroys the window and a nested WM_NCDESTROY
  // erases the map entry.
  std::shared_ptr<Control> control = it->second;
  LRESULT result = control->Handle(message, wParam, lParam);
  // Every control paints by whether it is enabled.
  if (message == WM_ENABLE && control->Alive()) InvalidateRect(hwnd, nullptr, TRUE);
  // The erase comes after Handle, so the control still handles its own WM_NCDESTROY.
  if (message == WM_NCDESTROY) controls.erase(hwnd);
  return result;
}

void Control::Notify(UINT code) const {
  HWND parent = GetParent(hwnd_);
  if (!parent) return;
  ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Id()), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(hwnd_));
}

HBRUSH Control::ColorBrush(HDC dc, UINT ctlColorMessage, int defaultColor) const {
  HWND parent = GetParent(hwnd_);
  LRESULT brush = parent ? ::SendMessage(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(hwnd_))
                         : 0;
  // A zero answer, or no parent at all, falls back to the system colour's brush.
  if (brush) return reinterpret_cast<HBRUSH>(brush);
  return SystemBrush(defaultColor);
}

bool Control::HandleFont(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_SETFONT && message != WM_GETFONT) return false;
  // The window keeps its font; a control only redraws.
  result = DefWindowProc(hwnd_, message, wParam, lParam);
  // For WM_SETFONT, lParam is the redraw flag, so the control repaints only when it is asked to.
  if (message == WM_SETFONT && lParam) InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

HFONT Control::Font() const {
  auto font = reinterpret_cast<HFONT>(DefWindowProc(hwnd_, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

int Control::LineHeight() const {
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, Font());
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  // If GetTextMetrics fails, the zeroed metrics would give 0, so the result is kept at least 1.
  return std::max<int>(metrics.tmHeight, 1);
}

HBRUSH Control::PrepareDC(HDC dc, UINT ctlColorMessage, int background) const {
  SelectObject(dc, Font());
  bool enabled = IsWindowEnabled(hwnd_) != FALSE;
  SetTextColor(dc, GetSysColor(enabled ? (background == COLOR_BTNFACE ? COLOR_BTNTEXT : COLOR_WINDOWTEXT) : COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(background));
  SetBkMode(dc, OPAQUE);
  // The colours are set before the parent is asked, so its WM_CTLCOLOR handler can still change
  // them.
  return ColorBrush(dc, ctlColorMessage, background);
}

HBRUSH SystemBrush(int colorIndex) {
  struct Brushes {
    std::map<int, HBRUSH> byColor;
    ~Brushes() {
      for (auto& [color, brush] : byColor) DeleteObject(brush);
    }
  };
  static Brushes brushes;
  // operator[] adds a null entry for a new index, so each brush is created once and then reused
  // until the destructor deletes them all.
  HBRUSH& brush = brushes.byColor[colorIndex];
  if (!brush) brush = CreateSolidBrush(GetSysColor(colorIndex));
  return brush;
}

std::string WindowText(HWND hwnd) {
  // The extra byte holds the NUL that GetWindowText writes. The resize then keeps only what was
  // actually copied.
  std::string text(static_cast<size_t>(std::max(GetWindowTextLength(hwnd), 0)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void DrawSunkenFrame(HDC dc, const RECT& r) {
  // Each edge is one pixel wide: top and left in shadow, bottom and right in highlight. For
  // r={0,0,10,5}, the bottom edge is {0,4,10,5}.
  const RECT edges[4] = {{r.left, r.top, r.right, r.top + 1},
                         {r.left, r.top, r.left + 1, r.bottom},
                         {r.left, r.bottom - 1, r.right, r.bottom},
                         {r.right - 1, r.top, r.right, r.bottom}};
  const int colors[4] = {COLOR_BTNSHADOW, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT};
  for (int i = 0; i < 4; ++i) FillRect(dc, &edges[i], SystemBrush(colors[i]));
}

void Control::DrawBorder(HDC dc) const {
  if (!(Style() & WS_BORDER)) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  DrawSunkenFrame(dc, client);
}

void DrawFocusFrame(HDC dc, const RECT& rect) {
  HPEN pen = CreatePen(PS_DOT, 0, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  int oldMode = SetBkMode(dc, TRANSPARENT);
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  // The pen is deleted only after the old pen is selected back, since it cannot be deleted while
  // it is selected.
  DeleteObject(pen);
}

LRESULT CopyText(std::string_view text, WPARAM size, LPARAM buffer) {
  if (size == 0 || !buffer) return 0;
  // One byte is kept for the NUL: "hello" into a size of 4 copies "hel" and returns 3.
  size_t count = std::min(text.size(), static_cast<size_t>(size) - 1);
  auto* out = reinterpret_cast<char*>(buffer);
  std::memcpy(out, text.data(), count);
  out[count] = '\0';
  return static_cast<LRESULT>(count);
}

}  // namespace platform::controls

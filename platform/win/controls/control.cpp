#include "platform/win/controls/control.h"

#include <cstring>
#include <map>

#include "platform/win/wingdi.h"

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
    if (message != WM_NCCREATE) return DefWindowProc(hwnd, message, wParam, lParam);
    it = controls.emplace(hwnd, std::shared_ptr<Control>(make(hwnd))).first;
  }
  std::shared_ptr<Control> control = it->second;
  LRESULT result = control->Handle(message, wParam, lParam);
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
  if (brush) return reinterpret_cast<HBRUSH>(brush);
  return SystemBrush(defaultColor);
}

bool Control::HandleFont(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_SETFONT) {
    font_ = reinterpret_cast<HGDIOBJ>(wParam);
    if (lParam) InvalidateRect(hwnd_, nullptr, TRUE);
    result = 0;
    return true;
  }
  if (message == WM_GETFONT) {
    result = reinterpret_cast<LRESULT>(font_);
    return true;
  }
  return false;
}

HBRUSH SystemBrush(int colorIndex) {
  struct Brushes {
    std::map<int, HBRUSH> byColor;
    ~Brushes() {
      for (auto& [color, brush] : byColor) DeleteObject(brush);
    }
  };
  static Brushes brushes;
  HBRUSH& brush = brushes.byColor[colorIndex];
  if (!brush) brush = CreateSolidBrush(GetSysColor(colorIndex));
  return brush;
}

LRESULT CopyText(std::string_view text, WPARAM size, LPARAM buffer) {
  if (size == 0 || !buffer) return 0;
  size_t count = std::min(text.size(), static_cast<size_t>(size) - 1);
  auto* out = reinterpret_cast<char*>(buffer);
  std::memcpy(out, text.data(), count);
  out[count] = '\0';
  return static_cast<LRESULT>(count);
}

}  // namespace platform::controls

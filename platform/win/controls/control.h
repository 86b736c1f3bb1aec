#pragma once
// The common ground of the predefined controls: each control's state is an
// object kept by handle, so that a framework window may subclass the control
// and use the window's user data freely. The state lives until the window's
// WM_NCDESTROY and, when the control is inside one of its own messages
// then, until that message returns.

#include <memory>
#include <string>
#include <string_view>

#include "platform/win/winctrl.h"

namespace platform::controls {

// Registers EDIT, LISTBOX, COMBOBOX, BUTTON, STATIC and SCROLLBAR once.
void RegisterPredefinedClasses();

class Control {
 public:
  explicit Control(HWND hwnd) : hwnd_(hwnd) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  HWND Handle() const { return hwnd_; }
  DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtr(hwnd_, GWL_STYLE)); }
  int Id() const { return GetDlgCtrlID(hwnd_); }
  bool Alive() const { return IsWindow(hwnd_) != FALSE; }

 protected:
  // WM_COMMAND with a notification code to the parent.
  void Notify(UINT code) const;
  // The background brush the parent gives for WM_CTLCOLOR... (the system
  // colour's brush when the parent answers nothing).
  HBRUSH ColorBrush(HDC dc, UINT ctlColorMessage, int defaultColor) const;
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const {
    return DefWindowProc(hwnd_, message, wParam, lParam);
  }
  // WM_SETFONT / WM_GETFONT; true when the message was one of them.
  bool HandleFont(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The font set by WM_SETFONT, else the system font.
  HFONT Font() const;
  // The height of a line of text in the control's font.
  int LineHeight() const;
  // Selects the font and the default colours into a paint DC, asks the
  // parent for its colours (WM_CTLCOLOR...) and answers the background
  // brush.
  HBRUSH PrepareDC(HDC dc, UINT ctlColorMessage, int background) const;
  // The frame of WS_BORDER, drawn over the client area's edge (the layer's
  // windows have no area outside it).
  void DrawBorder(HDC dc) const;

 private:
  HWND hwnd_;
};

// The window procedure of a control class C (constructed from the handle
// on WM_NCCREATE). A control enabled or disabled is repainted.
LRESULT ControlProcOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                      std::unique_ptr<Control> (*make)(HWND));
template <class C>
LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProcOf(hwnd, message, wParam, lParam, [](HWND h) -> std::unique_ptr<Control> {
    return std::make_unique<C>(h);
  });
}

// The control object behind a handle, or null.
template <class C>
C* ControlOf(HWND hwnd);
Control* FindControl(HWND hwnd);
template <class C>
C* ControlOf(HWND hwnd) {
  return dynamic_cast<C*>(FindControl(hwnd));
}

// A window's whole text.
std::string WindowText(HWND hwnd);

// The sunken frame of a control with a border, drawn just inside it.
void DrawSunkenFrame(HDC dc, const RECT& rect);

// A dotted rectangle round what has the focus.
void DrawFocusFrame(HDC dc, const RECT& rect);

// Copies text into a caller's buffer of `size` bytes, NUL-terminated and
// cut to fit; returns the bytes copied without the NUL.
LRESULT CopyText(std::string_view text, WPARAM size, LPARAM buffer);

// The clipboard's text (CP1250), for the edit controls' clipboard keys.
std::string ClipboardText();
// Whether every character of the clipboard's text is one CP1250 holds (the
// others would become "?").
bool ClipboardTextFits();
void SetClipboardText(std::string_view text);

// A solid brush of a system colour, kept for the run.
HBRUSH SystemBrush(int colorIndex);

// Mouse coordinates of a mouse message.
inline POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace platform::controls

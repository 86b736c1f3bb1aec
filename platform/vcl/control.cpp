/*
 * Connects controls to native windows. Each window a control creates, of its own class or a
 * predefined one it subclasses, is routed through ControlWindowProc, which finds the control in a
 * handle map and calls Dispatch, so the form sees keys before WndProc does. TControl keeps bounds,
 * caption, font and visibility in fields and mirrors them onto the window when one exists.
 * TWinControl adds children, creates their windows after its own and places aligned children in
 * Realign. The handle map, the creating pointer and the id counter are shared by all controls.
 */
#include "platform/vcl/control.h"

#include <algorithm>
#include <unordered_map>

#include "platform/vcl/actions.h"
#include "platform/vcl/form.h"
#include "platform/hint_window.h"
#include "platform/vcl/property_helpers.h"

namespace vcl {

// Declared ahead because RegisterControlClass names it before its definition.
LRESULT ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {

constexpr const char* kControlClass = "VclControl";

// A function-local static, so the map exists before the first message arrives.
std::unordered_map<HWND, TControl*>& Windows() {
  static std::unordered_map<HWND, TControl*> windows;
  return windows;
}

// The control whose window is being made: its first messages arrive before
// CreateWindowEx returns.
TControl* creating = nullptr;

void RegisterControlClass() {
  // The class is registered once per process.
  static bool registered = false;
  if (registered) return;
  WNDCLASS wndClass;
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to reach WndProc.
  wndClass.style = CS_DBLCLKS;
  wndClass.lpfnWndProc = &ControlWindowProc;
  wndClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wndClass.lpszClassName = kControlClass;
  RegisterClass(&wndClass);
  registered = true;
}

// Each created handle gets the next id, starting at 1000.
int nextId = 1000;

// The timer that shows a hint once the pointer rested on a control.
constexpr UINT_PTR kHintTimer = 0xB17E;
constexpr UINT kHintPause = 500;  // milliseconds

TShiftState KeyShift() {
  TShiftState shift = 0;
  // The high bit of GetKeyState means the key is down now.
  if (GetKeyState(VK_SHIFT) & 0x8000) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) & 0x8000) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) & 0x8000) shift |= ssAlt;
  return shift;
}

TShiftState MouseShift(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  return shift;
}

}  // namespace

LRESULT ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto found = Windows().find(hwnd);
  TControl* control = found != Windows().end() ? found->second : nullptr;
  // The first messages of a new window arrive before CreateWindowEx returns, so the handle is
  // bound to the control being created here.
  if (!control && creating) {
    control = creating;
    control->handle_ = hwnd;
    Windows()[hwnd] = control;
  }
  if (!control) return DefWindowProc(hwnd, msg, wParam, lParam);
  // WM_NCDESTROY is a window's last message. Clearing the handle and the old window procedure lets
  // a recreated window start afresh, and makes later DestroyHandle and Invalidate calls do
  // nothing.
  if (msg == WM_NCDESTROY) {
    LRESULT result = control->DefaultHandler(msg, wParam, lParam);
    Windows().erase(hwnd);
    control->handle_ = nullptr;
    control->previousProc_ = nullptr;
    return result;
  }
  return control->Dispatch(msg, wParam, lParam);
}

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // The window goes first, then the control leaves its parent's list.
  DestroyHandle();
  if (parent_) std::erase(parent_->controls_, this);
}

TControl* TControl::FromHandle(HWND hwnd) {
  auto found = Windows().find(hwnd);
  return found != Windows().end() ? found->second : nullptr;
}

void TControl::SetParent(TWinControl* parent) {
  // A change of parent destroys the window; a new one is made only if the new parent already has a
  // handle.
  if (parent == parent_) return;
  DestroyHandle();
  if (parent_) std::erase(parent_->controls_, this);
  parent_ = parent;
  if (!parent_) return;
  parent_->controls_.push_back(this);
  // With ParentFont set, the font is copied from the new parent.
  if (parentFont_) font_ = parent_->font_, font_.Changed();
  if (parent_->HandleAllocated()) CreateHandle();
}

TForm* TControl::ParentForm() const {
  const TControl* control = this;
  while (control->parent_) control = control->parent_;
  // The top of the parent chain, or null when it is not a TForm.
  return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Within the window system's 16-bit coordinates, whatever a layout asks.
  left_ = std::clamp(left, kLowestCoordinate, kHighestCoordinate);
  top_ = std::clamp(top, kLowestCoordinate, kHighestCoordinate);
  width_ = std::clamp(width, 0, kHighestCoordinate);
  height_ = std::clamp(height, 0, kHighestCoordinate);
  ApplyBounds();
  // An aligned control is placed again by its parent, which may overwrite the bounds just set.
  if (align_ != TAlign::alNone && parent_) parent_->Realign();
}

void TControl::ApplyBounds() {
  if (handle_) MoveWindow(handle_, left_, top_, width_, height_, TRUE);
  // A container re-places its aligned children after its own size changes.
  if (auto* container = dynamic_cast<TWinControl*>(this)) container->Realign();
}

RECT TControl::ClientRect() const { return RECT{0, 0, width_, height_}; }

void TControl::SetAlign(TAlign align) {
  align_ = align;
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (handle_) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
  if (align_ != TAlign::alNone && parent_) parent_->Realign();
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (handle_) {
    EnableWindow(handle_, enabled ? TRUE : FALSE);
    Invalidate();
  }
}

bool TControl::Showing() const {
  for (const TControl* control = this; control; control = control->parent_) {
    // A control shows only if it and every ancestor are both visible and enabled.
    if (!control->visible_ || !control->enabled_) return false;
  }
  return true;
}

std::string TControl::Caption() const {
  if (!handle_) return caption_;
  // With a window, the live text is read, so text the user typed is returned. The string is
  // shortened to the count GetWindowText reports.
  int length = GetWindowTextLength(handle_);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(handle_, text.data(), length + 1)));
  return text;
}

void TControl::SetCaption(const std::string& text) {
  caption_ = text;
  if (handle_) {
    SetWindowText(handle_, text.c_str());
    Invalidate();
  }
  CaptionChanged();
}

void TControl::SetParentFont(bool parentFont) {
  parentFont_ = parentFont;
  if (parentFont_ && parent_) {
    font_ = parent_->font_;
    FontChanged();
  }
}

void TControl::FontChanged() {
  font_.Changed();
  ApplyFont();
  // Only children with ParentFont take the four font fields, and the change recurses down through
  // them.
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (TControl* child : container->Controls()) {
      if (!child->parentFont_) continue;
      child->font_.Name = font_.Name;
      child->font_.Height = font_.Height;
      child->font_.Style = font_.Style;
      child->font_.Color = font_.Color;
      child->FontChanged();
    }
  }
}

void TControl::ApplyFont() {
  if (!handle_) return;
  SendMessage(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
  Invalidate();
}

void TControl::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

COLORREF TControl::BackgroundRGB() const { return ColorToRGB(color_); }

void TControl::Click() {
  // OnClick takes precedence; the Action runs only when no handler is set.
  if (OnClick) {
    OnClick(this);
  } else if (Action) {
    Action->Execute();
  }
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::CreateParams(TCreateParams& params) { params.style = WS_CHILD | WS_CLIPSIBLINGS; }

void TControl::CreateHandle() {
  // A control without a parent is created in its host window, set through SetHostWindow.
  HWND parentHandle = parent_ ? parent_->handle_ : hostWindow_;
  if (handle_ || !parentHandle) return;
  RegisterControlClass();
  TCreateParams params;
  CreateParams(params);
  // WS_CHILD is forced whatever CreateParams returns.
  DWORD style = params.style | WS_CHILD;
  if (visible_) style |= WS_VISIBLE;
  if (!enabled_) style |= WS_DISABLED;
  // The outer value is restored afterwards, so windows created while this one is being made are
  // bound correctly.
  TControl* outer = creating;
  // A predefined class is subclassed after creation instead, so its early messages go only to its
  // own procedure.
  creating = params.className ? nullptr : this;
  HWND hwnd = CreateWindowEx(params.exStyle, params.className ? params.className : kControlClass, caption_.c_str(),
                             style, left_, top_, width_, height_, parentHandle,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(nextId++)), nullptr, nullptr);
  creating = outer;
  if (!hwnd) return;
  if (params.className) {
    handle_ = hwnd;
    Windows()[hwnd] = this;
    // The predefined procedure is kept so DefaultHandler can chain to it.
    previousProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlWindowProc)));
  }
  ApplyFont();
  CreateWnd();
}

HWND TControl::CreateOwnWindow(DWORD style, HWND parent, int x, int y, int width, int height) {
  RegisterControlClass();
  TControl* outer = creating;
  creating = this;
  HWND hwnd = CreateWindowEx(0, kControlClass, caption_.c_str(), style, x, y, width, height, parent, nullptr, nullptr,
                             nullptr);
  creating = outer;
  return hwnd;
}

bool TControl::Muted() const {
  // Events are suppressed while the parent form is being destroyed.
  TForm* form = ParentForm();
  return form && form->Destroying();
}

void TControl::DestroyHandle() {
  // The handle itself is cleared when WM_NCDESTROY arrives.
  if (handle_) DestroyWindow(handle_);
}

void TControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TControl::Repaint() {
  if (!handle_) return;
  InvalidateRect(handle_, nullptr, TRUE);
  UpdateWindow(handle_);
}

LRESULT TControl::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!handle_) return 0;
  if (previousProc_) return CallWindowProc(previousProc_, handle_, msg, wParam, lParam);
  return DefWindowProc(handle_, msg, wParam, lParam);
}

LRESULT TControl::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Keys go to the form's dialog handling first (Tab, Enter, Escape, Alt
  // and a letter, and the form's key preview).
  if (msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_SYSCHAR) {
    TForm* form = ParentForm();
    if (form && form->DialogKey(*this, msg, static_cast<WORD>(wParam))) return 0;
  }
  return WndProc(msg, wParam, lParam);
}

bool TControl::ShowsHint() const {
  // ShowHint set on the control or any ancestor is enough, provided the hint is not empty and the
  // application shows hints.
  if (Hint.empty() || !Application->ShowHint) return false;
  for (const TControl* control = this; control; control = control->parent_) {
    if (control->ShowHint) return true;
  }
  return false;
}

LRESULT TControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = handle_;
  switch (msg) {
    case WM_MOUSEMOVE:
      // The timer is restarted on each move until the hint shows; TME_LEAVE asks for a
      // WM_MOUSELEAVE when the pointer leaves.
      if (ShowsHint() && platform::ShownHint() != Hint) {
        SetTimer(hwnd, kHintTimer, kHintPause, nullptr);
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
      }
      break;
    case WM_TIMER:
      // Other timers go on to the default handling.
      if (wParam != kHintTimer) break;
      KillTimer(hwnd, kHintTimer);
      if (ShowsHint()) {
        POINT at;
        GetCursorPos(&at);
        platform::ShowHintWindow(POINT{at.x, at.y + 20}, Hint);
      }
      return 0;
    case WM_MOUSELEAVE:
      KillTimer(hwnd, kHintTimer);
      if (platform::ShownHint() == Hint) platform::HideHintWindow();
      break;
    case WM_ERASEBKGND:
      // Subclassed controls erase their own background.
      if (previousProc_ || !ErasesBackground()) break;
      {
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(BackgroundRGB());
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        DeleteObject(brush);
      }
      return 1;
    case WM_PAINT:
      // Before Paint, the context gets the control's font, a transparent background and grey text
      // when the control is disabled.
      if (previousProc_) break;
      {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client;
        GetClientRect(hwnd, &client);
        HGDIOBJ oldFont = SelectObject(dc, font_.Handle());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, enabled_ ? ColorToRGB(font_.Color) : ColorToRGB(clGrayText));
        Paint(dc, client);
        SelectObject(dc, oldFont);
        EndPaint(hwnd, &paint);
      }
      return 0;
    case WM_SETCURSOR:
      if (Cursor == TCursor::crHandPoint) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      if (ShowsHint()) {
        KillTimer(hwnd, kHintTimer);
        platform::HideHintWindow();
      }
      // A predefined control handles the press first.
      LRESULT result = previousProc_ ? DefaultHandler(msg, wParam, lParam) : 0;
      if (msg == WM_LBUTTONDOWN) pressed_ = true;
      // A handler may have destroyed the window, so no further event is raised.
      if (!handle_) return result;
      TMouseButton button = msg == WM_LBUTTONDOWN   ? TMouseButton::mbLeft
                            : msg == WM_RBUTTONDOWN ? TMouseButton::mbRight
                                                    : TMouseButton::mbMiddle;
      MouseDown(button, MouseShift(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return result;
    }
    case WM_LBUTTONUP: {
      LRESULT result = previousProc_ ? DefaultHandler(msg, wParam, lParam) : 0;
      bool wasPressed = pressed_;
      pressed_ = false;
      if (!handle_) return result;
      MouseUp(TMouseButton::mbLeft, MouseShift(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // Predefined controls report their clicks themselves.
      if (wasPressed && !previousProc_ && at.x >= 0 && at.y >= 0 && at.x < width_ && at.y < height_) Click();
      return result;
    }
    case WM_LBUTTONDBLCLK: {
      LRESULT result = previousProc_ ? DefaultHandler(msg, wParam, lParam) : 0;
      if (handle_ && !previousProc_) DblClick();
      return result;
    }
    case WM_KEYDOWN: {
      WORD key = static_cast<WORD>(wParam);
      KeyDown(key, KeyShift());
      // A zeroed key, or a window destroyed by KeyDown, stops the message here.
      if (!key || !handle_) return 0;
      wParam = key;
      break;
    }
    default: break;
  }
  return DefaultHandler(msg, wParam, lParam);
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  DestroyHandle();
  // Children are detached, not deleted; their owner deletes them.
  for (TControl* child : controls_) child->parent_ = nullptr;
  controls_.clear();
}

bool TWinControl::CanFocus() const { return HandleAllocated() && Showing(); }

bool TWinControl::Focused() const { return HandleAllocated() && GetFocus() == Handle(); }

void TWinControl::SetFocus() {
  if (!CanFocus()) return;
  ::SetFocus(Handle());
}

void TWinControl::CreateHandle() {
  TControl::CreateHandle();
  if (!HandleAllocated()) return;
  // Children are created only after this window exists, since it is their parent.
  for (TControl* child : controls_) child->CreateHandle();
  Realign();
}

void TWinControl::SetHostWindow(HWND host) {
  // Only a control without a parent uses a host window; a change destroys and recreates the
  // window.
  if (parent_ || host == hostWindow_) return;
  DestroyHandle();
  hostWindow_ = host;
  CreateHandle();
}

void TWinControl::Realign() {
  RECT area = ClientRect();
  // Aligned children are placed in this order: top, bottom, left, right, then client, each taking
  // its strip from the remaining area. Example: a 200 x 100 area with an alTop child of height 30
  // and an alLeft child of width 50 places them at (0, 0, 200, 30) and (0, 30, 50, 70). An
  // alClient child then gets (50, 30, 150, 70).
  auto place = [&](TAlign align) {
    for (TControl* child : controls_) {
      if (child->align_ != align || !child->visible_) continue;
      int l = area.left, t = area.top, w = area.right - area.left, h = area.bottom - area.top;
      switch (align) {
        case TAlign::alTop: h = std::min(child->height_, h); area.top += h; break;
        case TAlign::alBottom: h = std::min(child->height_, h); t = area.bottom - h; area.bottom -= h; break;
        case TAlign::alLeft: w = std::min(child->width_, w); area.left += w; break;
        case TAlign::alRight: w = std::min(child->width_, w); l = area.right - w; area.right -= w; break;
        default: break;
      }
      child->left_ = l;
      child->top_ = t;
      child->width_ = std::max(0, w);
      child->height_ = std::max(0, h);
      child->ApplyBounds();
    }
  };
  for (TAlign align : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) place(align);
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      // Notifications from child windows name the child's handle in lParam and go to that child's
      // CommandNotify.
      if (lParam) {
        TControl* child = FromHandle(reinterpret_cast<HWND>(lParam));
        if (child && child->parent_ == this) {
          child->CommandNotify(HIWORD(wParam));
          return 0;
        }
      }
      break;
    case WM_SETFOCUS:
      if (TForm* form = ParentForm(); form && form != this) form->FocusArrived(this);
      if (OnEnter && !Muted()) OnEnter(this);
      break;
    case WM_KILLFOCUS: {
      // Leaving for another control of the same form: that is an exit; a
      // message box or another window taking the focus is not.
      TControl* next = nullptr;
      // Walks up from the window receiving the focus until a control is found.
      for (HWND h = reinterpret_cast<HWND>(wParam); h && !next; h = GetParent(h)) next = FromHandle(h);
      if (next && next->ParentForm() == ParentForm() && OnExit && !Muted()) {
        // Default handling runs before OnExit.
        LRESULT result = DefaultHandler(msg, wParam, lParam);
        OnExit(this);
        return result;
      }
      break;
    }
    case WM_CHAR:
      if (OnKeyPress) {
        char key = static_cast<char>(wParam);
        OnKeyPress(this, key);
        // The handler may zero the key to swallow it or may destroy the window.
        if (!key || !HandleAllocated()) return 0;
        wParam = static_cast<unsigned char>(key);
      }
      break;
    case WM_KEYUP:
      if (OnKeyUp) {
        WORD key = static_cast<WORD>(wParam);
        OnKeyUp(this, key, KeyShift());
        if (!key || !HandleAllocated()) return 0;
        wParam = key;
      }
      break;
    case WM_KEYDOWN:
      if (OnKeyDown) {
        WORD key = static_cast<WORD>(wParam);
        OnKeyDown(this, key, KeyShift());
        if (!key || !HandleAllocated()) return 0;
        wParam = key;
      }
      break;
    case WM_SIZE:
      // Predefined windows are not re-laid out on WM_SIZE.
      if (!previousProc_) Realign();
      break;
    default: break;
  }
  return TControl::WndProc(msg, wParam, lParam);
}

}  // namespace vcl

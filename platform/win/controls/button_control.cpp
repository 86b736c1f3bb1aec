// BUTTON: push, default push, check boxes (two and three states, manual and
// automatic), radio buttons, group boxes and owner-drawn buttons.
#include "platform/win/controls/controls.h"

#include "platform/win/wingdi.h"

namespace platform::controls {

ButtonControl::ButtonControl(HWND hwnd) : Control(hwnd) {}

DWORD ButtonControl::Kind() const { return Style() & BS_TYPEMASK; }

bool ButtonControl::IsCheckable() const {
  switch (Kind()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON: return true;
    default: return false;
  }
}

void ButtonControl::SetPushed(bool pushed) {
  if (pushed_ == pushed) return;
  pushed_ = pushed;
  InvalidateRect(Handle(), nullptr, FALSE);
}

void ButtonControl::SetCheck(UINT check) {
  if (!IsCheckable()) return;
  DWORD kind = Kind();
  if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE) check = BST_CHECKED;
  if (check > BST_INDETERMINATE) check = BST_CHECKED;
  if (check_ == check) return;
  check_ = check;
  InvalidateRect(Handle(), nullptr, FALSE);
}

// Automatic radio buttons clear the others of their group.
void ButtonControl::UncheckGroup() {
  HWND parent = GetParent(Handle());
  if (!parent) return;
  for (HWND other = GetNextDlgGroupItem(parent, Handle(), FALSE); other && other != Handle();
       other = GetNextDlgGroupItem(parent, other, FALSE)) {
    auto* button = ControlOf<ButtonControl>(other);
    if (button && button->Kind() == BS_AUTORADIOBUTTON) ::SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void ButtonControl::Click() {
  switch (Kind()) {
    case BS_AUTOCHECKBOX: SetCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    case BS_AUTO3STATE: SetCheck((check_ + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      SetCheck(BST_CHECKED);
      UncheckGroup();
      break;
    default: break;
  }
  // The parent may destroy the button here.
  Notify(BN_CLICKED);
}

LRESULT ButtonControl::DialogCode() const {
  switch (Kind()) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

void ButtonControl::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  RECT client;
  GetClientRect(Handle(), &client);
  if (Kind() == BS_OWNERDRAW) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(Id());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (pushed_ ? ODS_SELECTED : 0) | (GetFocus() == Handle() ? ODS_FOCUS : 0) |
                     (IsWindowEnabled(Handle()) ? 0 : ODS_DISABLED);
    item.hwndItem = Handle();
    item.hDC = dc;
    item.rcItem = client;
    ::SendMessage(GetParent(Handle()), WM_DRAWITEM, static_cast<WPARAM>(Id()), reinterpret_cast<LPARAM>(&item));
  } else {
    FillRect(dc, &client, ColorBrush(dc, WM_CTLCOLORBTN, COLOR_BTNFACE));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (Kind() == BS_PUSHBUTTON || Kind() == BS_DEFPUSHBUTTON || Kind() == BS_GROUPBOX) {
      Rectangle(dc, client.left, client.top, client.right, client.bottom);
      if (Kind() == BS_DEFPUSHBUTTON) Rectangle(dc, client.left + 1, client.top + 1, client.right - 1, client.bottom - 1);
    } else if (IsCheckable()) {
      constexpr int kBox = 13;
      int top = (client.bottom - kBox) / 2;
      Rectangle(dc, 0, top, kBox, top + kBox);
      if (check_ != BST_UNCHECKED) {
        RECT mark{3, top + 3, kBox - 3, top + kBox - 3};
        FillRect(dc, &mark, SystemBrush(check_ == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      }
    }
    SelectObject(dc, oldBrush);
    if (pushed_) PatBlt(dc, client.left + 2, client.top + 2, client.right - 4, client.bottom - 4, DSTINVERT);
  }
  EndPaint(Handle(), &paint);
}

LRESULT ButtonControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleFont(message, wParam, lParam, result)) return result;
  switch (message) {
    case BM_GETCHECK: return IsCheckable() ? check_ : BST_UNCHECKED;
    case BM_SETCHECK: SetCheck(static_cast<UINT>(wParam)); return 0;
    case BM_GETSTATE:
      return (IsCheckable() ? check_ : 0) | (pushed_ ? BST_PUSHED : 0) | (GetFocus() == Handle() ? BST_FOCUS : 0);
    case BM_SETSTATE: SetPushed(wParam != 0); return 0;
    case BM_SETSTYLE: {
      DWORD style = (Style() & ~0xFFFFu) | static_cast<DWORD>(wParam & 0xFFFF);
      SetWindowLongPtr(Handle(), GWL_STYLE, style);
      if (lParam) InvalidateRect(Handle(), nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(Handle())) Click();
      return 0;
    case WM_GETDLGCODE: return DialogCode();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (Kind() == BS_GROUPBOX) return 0;
      if (GetFocus() != Handle()) SetFocus(Handle());
      SetCapture(Handle());
      tracking_ = true;
      SetPushed(true);
      return 0;
    case WM_MOUSEMOVE:
      if (tracking_) {
        RECT client;
        GetClientRect(Handle(), &client);
        POINT p = PointOf(lParam);
        SetPushed(p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!tracking_) return 0;
      tracking_ = false;
      bool click = pushed_;
      SetPushed(false);
      if (GetCapture() == Handle()) ReleaseCapture();
      if (click) Click();
      return 0;
    }
    case WM_CAPTURECHANGED:
      tracking_ = false;
      SetPushed(false);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && Kind() != BS_GROUPBOX) SetPushed(true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && pushed_) {
        SetPushed(false);
        Click();
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      if (message == WM_KILLFOCUS && pushed_ && !tracking_) SetPushed(false);
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    default: return Default(message, wParam, lParam);
  }
}

}  // namespace platform::controls

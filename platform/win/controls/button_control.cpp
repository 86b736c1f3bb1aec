// BUTTON: push, default push, check boxes (two and three states, manual and
// automatic), radio buttons, group boxes and owner-drawn buttons.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog_manager.h"
#include "platform/win/window_tree.h"

#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace platform::controls {

ButtonControl::ButtonControl(HWND hwnd) : Control(hwnd) {}

// The button kind is the BS_TYPEMASK bits of the style; every switch in this class goes by it.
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
  // Indeterminate is kept only by three-state boxes; other boxes, and any value above
  // indeterminate, count as checked.
  if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE) check = BST_CHECKED;
  if (check > BST_INDETERMINATE) check = BST_CHECKED;
  // The checked radio button of a group is its tab stop, so that Tab
  // enters the group there.
  if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
    const auto style = static_cast<DWORD>(GetWindowLongPtr(Handle(), GWL_STYLE));
    const DWORD stop = check == BST_CHECKED ? WS_TABSTOP : 0;
    SetWindowLongPtr(Handle(), GWL_STYLE, static_cast<LONG_PTR>((style & ~WS_TABSTOP) | stop));
  }
  // The tab stop above is set even when the check does not change; only a real change repaints.
  if (check_ == check) return;
  check_ = check;
  InvalidateRect(Handle(), nullptr, FALSE);
}

// Automatic radio buttons clear the others of their group.
void ButtonControl::UncheckGroup() {
  HWND parent = GetParent(Handle());
  if (!parent) return;
  // Walks the group from this button with GetNextDlgGroupItem until it wraps back to it; each
  // automatic radio button met is cleared through BM_SETCHECK, so it repaints and loses its tab
  // stop.
  for (HWND other = GetNextDlgGroupItem(parent, Handle(), FALSE); other && other != Handle();
       other = GetNextDlgGroupItem(parent, other, FALSE)) {
    auto* button = ControlOf<ButtonControl>(other);
    if (button && button->Kind() == BS_AUTORADIOBUTTON) ::SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// In a dialog, a push button with the focus is drawn as the default one;
// when the focus goes to something that is no push button, the dialog's
// own default button is drawn so again.
void ButtonControl::ShowAsDefault(bool focused, HWND other) {
  HWND dialog = GetParent(Handle());
  DWORD kind = Kind();
  if (!dialog || !dialogs::IsDialog(dialog) || (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON)) return;
  LRESULT def = ::SendMessage(dialog, DM_GETDEFID, 0, 0);
  // DM_GETDEFID has DC_HASDEFID in its high word when the dialog has a default button, whose id is
  // in the low word.
  HWND defaultButton = HIWORD(def) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(def)) : nullptr;
  if (focused) {
    // Any other child whose dialog code says it looks default is turned back into a plain push
    // button; then a plain push button with the focus takes the default look itself.
    for (HWND sibling : ChildWindows(dialog)) {
      if (sibling != Handle() && (::SendMessage(sibling, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
        ::SendMessage(sibling, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      }
    }
    if (kind == BS_PUSHBUTTON) ::SendMessage(Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    return;
  }
  // When focus moves to another push button of this dialog, that button's own WM_SETFOCUS sets the
  // looks, so nothing changes here.
  bool toPushButton = other && IsChild(dialog, other) &&
                      (::SendMessage(other, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
  if (toPushButton) return;
  // Otherwise this button loses the default look unless it is the dialog's default, and the
  // dialog's default gets the look back.
  if (Handle() != defaultButton) ::SendMessage(Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (defaultButton) ::SendMessage(defaultButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void ButtonControl::Click() {
  switch (Kind()) {
    case BS_AUTOCHECKBOX: SetCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles unchecked, checked, indeterminate: 0 becomes 1, 1 becomes 2, and 2 becomes 0.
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
  // Owner-drawn buttons are painted by the parent through WM_DRAWITEM, with the pushed, focus and
  // disabled states in itemState and the whole client rectangle. The paint DC stays open across
  // the send.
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
    PaintFace(dc, client);
  }
  EndPaint(Handle(), &paint);
}

namespace {

// A raised (or, pressed, sunken) edge round a rectangle.
void DrawEdge3D(HDC dc, const RECT& r, bool sunken) {
  // Sunken swaps the two colours, putting shadow on the top and left and highlight on the bottom
  // and right.
  HBRUSH light = SystemBrush(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  HBRUSH dark = SystemBrush(sunken ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  RECT top{r.left, r.top, r.right, r.top + 1};
  RECT left{r.left, r.top, r.left + 1, r.bottom};
  RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
  RECT right{r.right - 1, r.top, r.right, r.bottom};
  FillRect(dc, &top, light);
  FillRect(dc, &left, light);
  FillRect(dc, &bottom, dark);
  FillRect(dc, &right, dark);
}

}  // namespace

void ButtonControl::PaintFace(HDC dc, const RECT& client) {
  // PrepareDC gives the background brush, and the whole client area is filled with it; this is why
  // WM_ERASEBKGND does nothing.
  FillRect(dc, &client, PrepareDC(dc, WM_CTLCOLORBTN, COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  std::string text = WindowText(Handle());
  bool focused = GetFocus() == Handle();
  int lineHeight = LineHeight();
  // The null brush makes Rectangle and Ellipse draw outlines only until another brush is selected;
  // the old brush is put back at the end.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  switch (Kind()) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: {
      RECT face = client;
      // A default button gets a one-pixel outer frame, and its face shrinks by one pixel on each
      // side to sit inside it.
      if (Kind() == BS_DEFPUSHBUTTON) {
        Rectangle(dc, face.left, face.top, face.right, face.bottom);
        face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
      }
      DrawEdge3D(dc, face, pushed_);
      RECT label = face;
      if (pushed_) label = RECT{label.left + 1, label.top + 1, label.right + 1, label.bottom + 1};
      DrawText(dc, text.c_str(), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      if (focused) DrawFocusFrame(dc, RECT{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3});
      break;
    }
    case BS_GROUPBOX: {
      // The frame starts half a line down, so the title's middle lies on its top edge; e.g. a
      // 16-pixel line puts the frame at y 8.
      int middle = lineHeight / 2;
      RECT frame{client.left, client.top + middle, client.right, client.bottom};
      DrawEdge3D(dc, frame, true);
      RECT inner{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
      DrawEdge3D(dc, inner, false);
      if (!text.empty()) {
        RECT label{8, 0, client.right - 8, lineHeight};
        // DT_CALCRECT only measures, shrinking label to the text; the frame is then cleared two
        // pixels either side of it before the text is drawn.
        DrawText(dc, text.c_str(), -1, &label, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        RECT behind{label.left - 2, label.top, label.right + 2, label.bottom};
        FillRect(dc, &behind, SystemBrush(COLOR_BTNFACE));
        DrawText(dc, text.c_str(), -1, &label, DT_LEFT | DT_SINGLELINE);
      }
      break;
    }
    default: {
      if (!IsCheckable()) break;
      constexpr int kBox = 13;
      // The 13-pixel box is centred vertically; e.g. a 21-pixel-high button gives top 4 and a box
      // from 4 to 17.
      int top = (client.bottom - kBox) / 2;
      RECT box{0, top, kBox, top + kBox};
      bool round = Kind() == BS_RADIOBUTTON || Kind() == BS_AUTORADIOBUTTON;
      // A pressed box is filled with the face colour, otherwise with the window colour.
      SelectObject(dc, pushed_ ? SystemBrush(COLOR_BTNFACE) : SystemBrush(COLOR_WINDOW));
      if (round) {
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (check_ == BST_CHECKED) {
          SelectObject(dc, SystemBrush(COLOR_WINDOWTEXT));
          Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
        }
      } else {
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
        if (check_ != BST_UNCHECKED) {
          HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(check_ == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
          HGDIOBJ oldPen = SelectObject(dc, pen);
          POINT tick[3] = {{3, top + 6}, {5, top + 9}, {10, top + 3}};
          Polyline(dc, tick, 3);
          SelectObject(dc, oldPen);
          DeleteObject(pen);
        }
      }
      RECT label{kBox + 4, client.top, client.right, client.bottom};
      DrawText(dc, text.c_str(), -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      if (focused && !text.empty()) {
        RECT extent = label;
        DrawText(dc, text.c_str(), -1, &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        // DT_CALCRECT leaves the measured height at the label's top. The focus frame is therefore
        // placed by centring that height in the client area, one pixel round the text.
        int y = (client.bottom - (extent.bottom - extent.top)) / 2;
        DrawFocusFrame(dc, RECT{extent.left - 1, y - 1, extent.right + 1, y + extent.bottom - extent.top + 1});
      }
      break;
    }
  }
  SelectObject(dc, oldBrush);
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
      // BM_SETSTYLE replaces only the low 16 style bits, where the kind lives; a nonzero lParam
      // also repaints with erasing.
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
      // With BS_NOTIFY a double-click is reported first; the parent may destroy the button, so
      // nothing more runs then. Otherwise it goes on as a second press.
      if (message == WM_LBUTTONDBLCLK && (Style() & BS_NOTIFY)) {
        Notify(BN_DOUBLECLICKED);
        if (!Alive()) return 0;
      }
      // A press takes the focus and the mouse, and the button looks pushed while tracking.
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
        // While tracking, the button looks pushed only with the pointer inside its client area, so
        // dragging out and back in toggles the look.
        SetPushed(p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!tracking_) return 0;
      tracking_ = false;
      // A click happens only when the release comes while the button is pushed, that is, with the
      // pointer inside.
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
      // Space clicks on release only if the button is still pushed, so a focus change in between
      // cancels the click.
      if (wParam == VK_SPACE && pushed_) {
        SetPushed(false);
        Click();
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      ShowAsDefault(message == WM_SETFOCUS, reinterpret_cast<HWND>(wParam));
      // A keyboard press is dropped when focus leaves; a mouse press that is still tracked keeps
      // its look.
      if (message == WM_KILLFOCUS && pushed_ && !tracking_) SetPushed(false);
      InvalidateRect(Handle(), nullptr, FALSE);
      if (Style() & BS_NOTIFY) Notify(message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    default: return Default(message, wParam, lParam);
  }
}

}  // namespace platform::controls

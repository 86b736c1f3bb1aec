// COMBOBOX: simple, drop-down and drop-down list combo boxes, owner-drawn
// or not. The simple and drop-down kinds type into an EDIT child (id 1001,
// as the program may address it); a drop-down list shows the selected
// item's text in its selection field.
#include <algorithm>

#include "platform/win/controls/controls.h"
#include "platform/win/window_kinds.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace platform::controls {
namespace {

constexpr int kEditId = 1001;
constexpr int kDefaultItemHeight = 16;

OwnerDraw OwnerDrawOf(DWORD style) {
  // Variable is tested first, so a style with both flags draws variable.
  if (style & CBS_OWNERDRAWVARIABLE) return OwnerDraw::Variable;
  if (style & CBS_OWNERDRAWFIXED) return OwnerDraw::Fixed;
  return OwnerDraw::None;
}

// The edit of a box passes the keys that choose items to the box.
LRESULT ComboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  // Up, Down and F4 always go to the box; Return and Escape go to it only while its list is down,
  // and otherwise reach the edit.
  if (message == WM_KEYDOWN) {
    HWND box = GetParent(edit);
    bool dropped = SendMessage(box, CB_GETDROPPEDSTATE, 0, 0) != 0;
    bool choosing = wParam == VK_UP || wParam == VK_DOWN || wParam == VK_F4 ||
                    (dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE));
    if (choosing) return SendMessage(box, WM_KEYDOWN, wParam, lParam);
  }
  return ControlProc<EditControl>(edit, message, wParam, lParam);
}

// Where a dropped list of the given size goes for a field (both in screen
// coordinates): below the field where it fits on the screen, else above it
// where it fits there, else on the side with more room, cut to that room
// (its scroll bar reaches the rest) but no lower than smallest; moved left
// so that its right edge stays on the screen, but never past its left edge.
RECT DroppedListPlace(const RECT& field, int width, int height, int smallest) {
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // The whole screen is used when the work area cannot be read; SPI_GETWORKAREA otherwise narrows
  // it to the work area.
  SystemParametersInfo(SPI_GETWORKAREA, 0, &screen, 0);
  const int below = screen.bottom - field.bottom;
  const int above = field.top - screen.top;
  int top = field.bottom;
  // E.g. a field from 680 to 700 on a 768-high area with a list 200 high: 68 is free below and 680
  // above, so the list goes from 480 to 680.
  if (height > below) {
    if (height <= above) {
      top = field.top - height;
    } else if (above > below) {
      height = std::max(above, smallest);
      top = field.top - height;
    } else {
      height = std::max(below, smallest);
    }
  }
  // E.g. a 150-wide list, field left 900 and area right 1024: left becomes 874.
  const int left = std::max<int>(std::min<int>(field.left, screen.right - width), screen.left);
  return RECT{left, top, left + width, top + height};
}

}  // namespace

ComboBoxControl::ComboBoxControl(HWND hwnd) : Control(hwnd), items_(hwnd, ODT_COMBOBOX) {}

// Boxes with an edit read their text from it; a drop-down list keeps the selected item's text in
// text_.
std::string ComboBoxControl::Text() const {
  if (edit_) {
    auto* edit = ControlOf<EditControl>(edit_);
    return edit ? edit->Text() : std::string();
  }
  return text_;
}

bool ComboBoxControl::OwnsFocus(HWND hwnd) const { return hwnd && (hwnd == Handle() || hwnd == edit_); }

void ComboBoxControl::Select(int index, bool byUser) {
  int previous = items_.Current();
  items_.SetCurrent(index);
  // The current item is read back after SetCurrent rather than taken from index. The shown text
  // follows that item, and is empty with no item or without strings.
  int current = items_.Current();
  std::string text = current >= 0 && items_.HasStrings() ? items_.At(current).text : std::string();
  if (edit_) {
    // The box's own change of its edit is no typing to tell about.
    settingText_ = true;
    ::SendMessage(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    settingText_ = false;
    ::SendMessage(edit_, EM_SETSEL, 0, -1);
  } else {
    text_ = text;
  }
  if (list_) ::SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
  InvalidateRect(Handle(), nullptr, TRUE);
  // CBN_SELCHANGE goes out only for a change made by the user, and only when the item differs.
  if (byUser && previous != current) Notify(CBN_SELCHANGE);
}

void ComboBoxControl::ShowDropDown(bool show) {
  if (Kind() == CBS_SIMPLE || show == dropped_) return;
  if (show) {
    // CBN_DROPDOWN goes out before the list opens, and the parent may destroy the box in answer.
    Notify(CBN_DROPDOWN);
    if (!Alive()) return;
    dropped_ = true;
    // The selection at dropping is kept so a cancelled close-up can restore it.
    selectionAtDrop_ = items_.Current();
    OpenList();
  } else {
    dropped_ = false;
    CloseList();
    Notify(CBN_CLOSEUP);
  }
}

// The list of the box's items: dropped below the field as a window of its
// own, or, for a simple box, a child under its edit.
HWND ComboBoxControl::MakeList(DWORD placement, POINT at, int width, int height) {
  // The owner-draw and string flags copy the box's own, so the list asks for drawing as the box
  // would.
  DWORD style = placement | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_COMBOBOX;
  if (items_.Drawing() == OwnerDraw::Fixed) style |= LBS_OWNERDRAWFIXED;
  if (items_.Drawing() == OwnerDraw::Variable) style |= LBS_OWNERDRAWVARIABLE;
  if (items_.Drawing() != OwnerDraw::None && items_.HasStrings()) style |= LBS_HASSTRINGS;
  // A dropped list is a tool window of its own, placed in screen coordinates.
  DWORD exStyle = (placement & WS_POPUP) ? WS_EX_TOOLWINDOW : 0;
  HWND list = CreateWindowEx(exStyle, "ListBox", "", style, at.x, at.y, width, height, Handle(), nullptr, nullptr, nullptr);
  // The rows are in the box's own font.
  if (LRESULT font = ::SendMessage(Handle(), WM_GETFONT, 0, 0); list && font) {
    ::SendMessage(list, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  }
  return list;
}

void ComboBoxControl::FillList() {
  // The flag is cleared first, so a box without a list is also marked up to date.
  listStale_ = false;
  if (!list_) return;
  ::SendMessage(list_, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < items_.Count(); ++i) {
    const ListItem& item = items_.At(i);
    // With strings each row gets its text, otherwise the item data as its value; in both cases
    // item data is then set on the row by index.
    LPARAM value = items_.HasStrings() ? reinterpret_cast<LPARAM>(item.text.c_str()) : static_cast<LPARAM>(item.data);
    ::SendMessage(list_, LB_INSERTSTRING, static_cast<WPARAM>(-1), value);
    ::SendMessage(list_, LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(item.data));
  }
  ::SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(items_.Current()), 0);
}

int ComboBoxControl::DroppedWidth() const {
  RECT client;
  GetClientRect(Handle(), &client);
  // The dropped list is never narrower than the box.
  return std::max<int>(droppedWidth_, client.right);
}

void ComboBoxControl::OpenList() {
  // A hidden box opens no list; WM_SHOWWINDOW opens it when the box appears while still dropped.
  if (!IsWindowVisible(Handle())) return;
  RECT client;
  GetClientRect(Handle(), &client);
  POINT topLeft{0, 0}, bottomRight{client.right, fieldHeight_};
  ClientToScreen(Handle(), &topLeft);
  ClientToScreen(Handle(), &bottomRight);
  const RECT field{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  // The list's height is what the box was made with, less the field, and at least one row plus 2
  // for the border; e.g. a box created 150 high with a 19-pixel field gives 131.
  const int dropped = std::max(droppedHeight_ - fieldHeight_, items_.ItemHeight(0) + 2);
  list_ = MakeList(WS_POPUP, POINT{field.left, field.bottom}, DroppedWidth(), dropped);
  if (!list_) return;
  FillList();
  // No taller than its rows ask for, at least a row.
  RECT outer, inner;
  GetWindowRect(list_, &outer);
  GetClientRect(list_, &inner);
  // frame is the list window's height beyond its client area.
  const int frame = (outer.bottom - outer.top) - inner.bottom;
  int rows = 0;
  for (int i = 0; i < items_.Count(); ++i) rows += items_.ItemHeight(i);
  // E.g. five 16-pixel rows and a 2-pixel frame against 131 allowed: min(131, 82) is 82, which is
  // above the 18 of one row, so the list is 82 high.
  const int wanted = std::max(std::min(dropped, rows + frame), items_.ItemHeight(0) + frame);
  const RECT at = DroppedListPlace(field, outer.right - outer.left, wanted, items_.ItemHeight(0) + frame);
  MoveWindow(list_, at.left, at.top, at.right - at.left, at.bottom - at.top, FALSE);
  ShowWindow(list_, SW_SHOWNA);
  // The box takes the mouse while its list is down: a press outside both
  // closes the list.
  SetCapture(Handle());
}

// A mouse message the box captured, for its dropped list when over it;
// true when the list took it.
bool ComboBoxControl::ForwardToList(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!list_) return false;
  // The point arrives in the box's client coordinates, since the box has the capture, and is moved
  // into the list's; a point outside the list's client area is left to the box.
  POINT at = PointOf(lParam);
  ClientToScreen(Handle(), &at);
  ScreenToClient(list_, &at);
  RECT client;
  GetClientRect(list_, &client);
  if (at.x < 0 || at.y < 0 || at.x >= client.right || at.y >= client.bottom) return false;
  ::SendMessage(list_, message, wParam, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  return true;
}

// A box that drops its list is as high as its field; the list takes the
// rest of the height it was made with.
void ComboBoxControl::FitBoxToField() {
  RECT client;
  GetClientRect(Handle(), &client);
  if (Kind() == CBS_SIMPLE || client.bottom == fieldHeight_) return;
  RECT window;
  GetWindowRect(Handle(), &window);
  POINT at{window.left, window.top};
  // MoveWindow wants the box's position in its parent's client coordinates.
  if (HWND parent = GetParent(Handle())) ScreenToClient(parent, &at);
  MoveWindow(Handle(), at.x, at.y, client.right, fieldHeight_, FALSE);
}

// A new font: the field and the rows take its height.
void ComboBoxControl::FitToFont() {
  RECT client;
  GetClientRect(Handle(), &client);
  int lineHeight = LineHeight();
  // The field is lineHeight + 6 high unless the box is lower than that; e.g. a 13-pixel line gives
  // 19.
  fieldHeight_ = std::min<int>(std::max<int>(droppedHeight_, client.bottom), lineHeight + 6);
  FitBoxToField();
  // Only plain rows follow the font; owner-drawn row heights are left as they were set.
  if (items_.Drawing() == OwnerDraw::None) items_.SetItemHeight(0, lineHeight);
  if (Kind() == CBS_SIMPLE && list_) {
    MoveWindow(list_, 0, fieldHeight_, client.right, std::max<int>(client.bottom - fieldHeight_, 0), TRUE);
  }
  if (edit_) {
    // The edit sits beside the drop button and inside the one-pixel sunken frame, except in a
    // simple box, where it fills the field.
    int button = Kind() == CBS_SIMPLE ? 0 : std::min<int>(GetSystemMetrics(SM_CXVSCROLL), client.right);
    int inset = Kind() == CBS_SIMPLE ? 0 : 1;
    MoveWindow(edit_, inset, inset, client.right - button - inset, fieldHeight_ - 2 * inset, TRUE);
  }
  InvalidateRect(Handle(), nullptr, TRUE);
}

void ComboBoxControl::CloseList() {
  HWND list = list_;
  // list_ is cleared before ReleaseCapture, so the WM_CAPTURECHANGED that ReleaseCapture brings
  // finds no list and does not close up again.
  list_ = nullptr;
  if (GetCapture() == Handle()) ReleaseCapture();
  if (list && IsWindow(list)) DestroyWindow(list);
}

LRESULT ComboBoxControl::ForwardOwnerDraw(UINT message, LPARAM lParam) {
  HWND parent = GetParent(Handle());
  UINT id = static_cast<UINT>(Id());
  switch (message) {
    case WM_DRAWITEM: {
      // The list's drawing requests go to the parent as the box's own, with the box's type, id and
      // window.
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      draw->CtlType = ODT_COMBOBOX;
      draw->CtlID = id;
      draw->hwndItem = Handle();
      break;
    }
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measure->CtlType = ODT_COMBOBOX;
      measure->CtlID = id;
      measure->itemHeight = static_cast<UINT>(items_.ItemHeight(static_cast<int>(measure->itemID)));
      return TRUE;  // the box knows its items' heights already
    }
    default: return 0;  // the box's own items are compared and deleted
  }
  // Only WM_DRAWITEM reaches the parent, with the box's id in wParam.
  return ::SendMessage(parent, message, id, lParam);
}

void ComboBoxControl::CloseUp(bool accept) {
  if (!dropped_) return;
  // A cancel puts back the item that was selected when the list dropped, telling the parent of the
  // change.
  if (!accept && items_.Current() != selectionAtDrop_) Select(selectionAtDrop_, true);
  // Each notification may destroy the box, so every later step checks Alive first.
  if (!Alive()) return;
  Notify(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (Alive()) ShowDropDown(false);
}

void ComboBoxControl::Key(WPARAM key) {
  bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
  // F4, or Alt with Up or Down, toggles the list; closing it this way accepts the selection.
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    if (dropped_) {
      CloseUp(true);
    } else {
      ShowDropDown(true);
    }
    return;
  }
  if (dropped_ && (key == VK_RETURN || key == VK_ESCAPE)) {
    CloseUp(key == VK_RETURN);
    return;
  }
  int current = items_.Current();
  int to = current;
  switch (key) {
    // Up from no selection goes to the first item. The result is clamped below, so e.g. Down on
    // the last of 5 items stays at 4.
    case VK_UP: to = current < 0 ? 0 : current - 1; break;
    case VK_DOWN: to = current + 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = items_.Count() - 1; break;
    default: return;
  }
  // The clamp needs at least one item.
  if (items_.Count() == 0) return;
  Select(std::clamp(to, 0, items_.Count() - 1), true);
}

void ComboBoxControl::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  RECT field{0, 0, 0, fieldHeight_};
  RECT client;
  GetClientRect(Handle(), &client);
  field.right = client.right;
  FillRect(dc, &client, PrepareDC(dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  // The drop button right of the field.
  int button = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), client.right);
  if (Kind() != CBS_SIMPLE) {
    RECT face{client.right - button, 0, client.right, fieldHeight_};
    FillRect(dc, &face, SystemBrush(COLOR_BTNFACE));
    HGDIOBJ oldBrush = SelectObject(dc, SystemBrush(COLOR_BTNTEXT));
    int cx = (face.left + face.right) / 2;
    int cy = fieldHeight_ / 2;
    // A downward triangle 8 pixels wide and 4 high, centred in the button.
    POINT arrow[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    Polygon(dc, arrow, 3);
    SelectObject(dc, oldBrush);
    field.right -= button;
  }
  // A plain drop-down list draws its own selection text, in highlight colours while it has the
  // focus.
  if (!edit_ && items_.Drawing() == OwnerDraw::None) {
    bool focused = GetFocus() == Handle();
    RECT inner{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
    if (focused) FillRect(dc, &inner, SystemBrush(COLOR_HIGHLIGHT));
    COLORREF old = focused ? SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT)) : GetTextColor(dc);
    RECT label{inner.left + 2, inner.top, inner.right, inner.bottom};
    DrawText(dc, text_.c_str(), static_cast<int>(text_.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(dc, old);
    if (focused) DrawFocusFrame(dc, inner);
  }
  if (Kind() != CBS_SIMPLE) DrawSunkenFrame(dc, RECT{0, 0, client.right, fieldHeight_});
  // An owner-drawn drop-down list has the parent draw its selection field, marked
  // ODS_COMBOBOXEDIT, with the current item's id and data.
  if (!edit_ && items_.Drawing() != OwnerDraw::None) {
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(Id());
    item.itemID = static_cast<UINT>(items_.Current());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_COMBOBOXEDIT | (GetFocus() == Handle() ? ODS_SELECTED | ODS_FOCUS : 0) |
                     (IsWindowEnabled(Handle()) ? 0 : ODS_DISABLED);
    item.hwndItem = Handle();
    item.hDC = dc;
    item.rcItem = RECT{field.left + 1, field.top + 1, field.right, field.bottom - 1};
    if (items_.Valid(items_.Current())) {
      item.itemData = items_.At(items_.Current()).data;
    }
    ::SendMessage(GetParent(Handle()), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  }
  EndPaint(Handle(), &paint);
}

LRESULT ComboBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The font goes to the edit and the list before the box's own font handling; a WM_SETFONT then
  // refits the field and rows to it.
  if (message == WM_SETFONT && edit_) ::SendMessage(edit_, WM_SETFONT, wParam, lParam);
  if (message == WM_SETFONT && list_) ::SendMessage(list_, WM_SETFONT, wParam, lParam);
  if (HandleFont(message, wParam, lParam, result)) {
    if (message == WM_SETFONT) FitToFont();
    return result;
  }
  // wParam is read as a signed index, so -1 survives.
  int index = static_cast<int>(static_cast<intptr_t>(wParam));
  // changed marks a simple box's list for refilling, repaints the box and turns list errors into
  // combo ones; even the read-only queries below pass through it.
  auto changed = [this](LRESULT r) {
    // A simple box's list follows when the box next paints.
    if (Kind() == CBS_SIMPLE) listStale_ = true;
    InvalidateRect(Handle(), nullptr, TRUE);
    return r == LB_ERR ? CB_ERR : r;
  };
  switch (message) {
    case WM_CREATE: {
      DWORD style = Style();
      // The scroll bars a box's style names belong to its list; the box
      // itself shows none.
      if (style & (WS_VSCROLL | WS_HSCROLL)) ShowScrollBar(Handle(), SB_BOTH, FALSE);
      OwnerDraw drawing = OwnerDrawOf(style);
      // Without owner drawing, the box always keeps strings.
      bool hasStrings = drawing == OwnerDraw::None || (style & CBS_HASSTRINGS);
      auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
      RECT client;
      GetClientRect(Handle(), &client);
      int lineHeight = LineHeight();
      fieldHeight_ = std::min<int>(client.bottom, lineHeight + 6);
      // The full creation height is kept for the dropped list, though the box itself shrinks to
      // its field.
      droppedHeight_ = create ? create->cy : client.bottom;
      items_.Configure(hasStrings, (style & CBS_SORT) != 0, drawing, Selection::Single,
                       drawing == OwnerDraw::None ? lineHeight : kDefaultItemHeight);
      if (HasEdit()) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        edit_ = CreateWindowEx(0, "EDIT", create ? create->lpszName : "", editStyle, 0, 0, client.right, fieldHeight_,
                               Handle(), reinterpret_cast<HMENU>(static_cast<uintptr_t>(kEditId)), nullptr, nullptr);
        // The edit is subclassed with ComboEditProc so that the keys that choose items reach the
        // box.
        if (edit_) SetWindowLongPtr(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc));
      }
      if (Kind() == CBS_SIMPLE) {
        // A simple box's list lies permanently under the field as a child, taking the rest of the
        // height.
        list_ = MakeList(WS_CHILD | WS_VISIBLE, POINT{0, fieldHeight_}, client.right,
                         std::max<int>(client.bottom - fieldHeight_, 0));
      }
      FitToFont();
      return 0;
    }
    case CB_ADDSTRING: return changed(items_.Add(lParam));
    case CB_INSERTSTRING: return changed(items_.Insert(index, lParam));
    case CB_DELETESTRING: {
      bool wasCurrent = index == items_.Current();
      LRESULT left = items_.Delete(index);
      // A drop-down list without an edit stops showing the text of a deleted current item.
      if (wasCurrent && left != LB_ERR && !edit_) text_.clear();
      return changed(left);
    }
    case CB_RESETCONTENT:
      items_.Reset();
      if (edit_) {
        ::SendMessage(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
      } else {
        text_.clear();
      }
      return changed(CB_OKAY);
    case CB_GETCOUNT: return items_.Count();
    case CB_GETLBTEXT: return changed(items_.GetText(index, lParam));
    case CB_GETLBTEXTLEN: return changed(items_.TextLength(index));
    case CB_GETITEMDATA: return changed(items_.GetData(index));
    case CB_SETITEMDATA: return changed(items_.SetData(index, static_cast<ULONG_PTR>(lParam)));
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: return changed(items_.Find(index, lParam, message == CB_FINDSTRINGEXACT));
    // Selects the first match from index without CBN_SELCHANGE, as with any change the program
    // makes.
    case CB_SELECTSTRING: {
      LRESULT found = items_.Find(index, lParam, false);
      if (found == LB_ERR) return CB_ERR;
      Select(static_cast<int>(found), false);
      return found;
    }
    case CB_SETCURSEL:
      Select(index, false);
      // Returns the new current index, or CB_ERR when no item is selected.
      return items_.Current() >= 0 ? items_.Current() : CB_ERR;
    case CB_GETCURSEL: return items_.Current() >= 0 ? items_.Current() : CB_ERR;
    case CB_SHOWDROPDOWN: ShowDropDown(wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return dropped_ ? TRUE : FALSE;
    case CB_SETDROPPEDWIDTH:
      // Widths are capped at 0x7FFF; the answer is the width that applies, which is at least the
      // box's own.
      droppedWidth_ = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFF));
      return DroppedWidth();
    case CB_GETDROPPEDWIDTH: return DroppedWidth();
    case CB_GETCOMBOBOXINFO: {
      auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
      if (!info) return FALSE;
      RECT client;
      GetClientRect(Handle(), &client);
      int button = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), client.right);
      info->rcItem = RECT{0, 0, client.right - button, fieldHeight_};
      info->rcButton = RECT{client.right - button, 0, client.right, fieldHeight_};
      info->hwndCombo = Handle();
      info->hwndItem = edit_;
      info->hwndList = list_;
      return TRUE;
    }
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lParam) return CB_ERR;
      RECT rect;
      GetWindowRect(Handle(), &rect);
      // The dropped rectangle is the box's screen rectangle, made as tall as the creation height,
      // or at least as tall as the field.
      rect.bottom = rect.top + std::max(droppedHeight_, fieldHeight_);
      *reinterpret_cast<RECT*>(lParam) = rect;
      return CB_OKAY;
    }
    case CB_SETITEMHEIGHT:
      // Index -1 stands for the selection field's height; other indexes set the heights of rows.
      if (index == -1) {
        fieldHeight_ = static_cast<int>(lParam);
        FitBoxToField();
        return changed(CB_OKAY);
      }
      return changed(items_.SetItemHeight(index, static_cast<int>(lParam)));
    case CB_GETITEMHEIGHT: return index == -1 ? fieldHeight_ : items_.ItemHeight(index);
    case CB_LIMITTEXT:
      if (edit_) ::SendMessage(edit_, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL: return edit_ ? ::SendMessage(edit_, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (!edit_) return CB_ERR;
      ::SendMessage(edit_, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam)))),
                    static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lParam))));
      return TRUE;
    case WM_SETTEXT: {
      LPCSTR text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      if (edit_) return ::SendMessage(edit_, WM_SETTEXT, 0, lParam);
      // A drop-down list shows only its items' texts.
      LRESULT found = items_.Find(-1, reinterpret_cast<LPARAM>(text), true);
      if (found == LB_ERR) return CB_ERR;
      Select(static_cast<int>(found), false);
      return TRUE;
    }
    case WM_GETTEXT: return CopyText(Text(), wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Text().size());
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM: return ForwardOwnerDraw(message, lParam);
    case WM_COMMAND:
      if (list_ && reinterpret_cast<HWND>(lParam) == list_) {
        // A row chosen in the list is selected as the user's choice, and the list is put away.
        if (HIWORD(wParam) == LBN_SELCHANGE) {
          Select(static_cast<int>(::SendMessage(list_, LB_GETCURSEL, 0, 0)), true);
          if (Alive()) CloseUp(true);
        }
        return 0;
      }
      // The edit's notifications become the box's, except while Select sets the edit's text.
      if (reinterpret_cast<HWND>(lParam) == edit_ && edit_ && !settingText_) {
        switch (HIWORD(wParam)) {
          case EN_CHANGE: Notify(CBN_EDITCHANGE); break;
          case EN_UPDATE: Notify(CBN_EDITUPDATE); break;
          case EN_SETFOCUS: Notify(CBN_SETFOCUS); break;
          case EN_KILLFOCUS:
            // Focus passing from the edit to the box itself is no loss of focus for the box.
            if (OwnsFocus(GetFocus())) break;
            if (dropped_) CloseUp(false);
            if (Alive()) Notify(CBN_KILLFOCUS);
            break;
          default: break;
        }
      }
      return 0;
    case WM_KEYDOWN: Key(wParam); return 0;
    case WM_CHAR:
      if (edit_) return ::SendMessage(edit_, WM_CHAR, wParam, lParam);
      // Without an edit, a printable key selects the next item whose text starts with that
      // character, searching on from the current one.
      if (wParam >= 0x20) {
        char prefix[2] = {static_cast<char>(wParam), '\0'};
        LRESULT found = items_.Find(items_.Current(), reinterpret_cast<LPARAM>(prefix), false);
        if (found != LB_ERR) Select(static_cast<int>(found), true);
      }
      return 0;
    case WM_LBUTTONDOWN: {
      // The box has the mouse while dropped, so a press over the list arrives here and is passed
      // on to it.
      if (dropped_ && ForwardToList(message, wParam, lParam)) {
        // A press on the row already chosen changes nothing in the list,
        // yet puts it away as well.
        if (Alive() && dropped_) CloseUp(true);
        return 0;
      }
      if (!Alive()) return 0;
      POINT p = PointOf(lParam);
      RECT client;
      GetClientRect(Handle(), &client);
      // A press outside the box while dropped cancels the choice.
      if (dropped_ && (p.x < 0 || p.y < 0 || p.x >= client.right || p.y >= client.bottom)) {
        CloseUp(false);
        return 0;
      }
      // Focus goes to the edit if there is one, else to the box; the focus handlers may destroy
      // the box.
      if (edit_ && GetFocus() != edit_) {
        SetFocus(edit_);
      } else if (!edit_ && GetFocus() != Handle()) {
        SetFocus(Handle());
      }
      if (!Alive()) return 0;
      if (dropped_) {
        CloseUp(true);
      } else {
        ShowDropDown(true);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      // Moves and releases go to the list only when they are over it.
      if (dropped_) ForwardToList(message, wParam, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the list goes up.
      if (dropped_ && list_ && reinterpret_cast<HWND>(lParam) != Handle()) CloseUp(false);
      return 0;
    case WM_SHOWWINDOW:
      // Dropped before it showed, the box drops its list as it appears.
      if (wParam && dropped_ && !list_) OpenList();
      return 0;
    case WM_ENABLE:
      // The edit and the list are the box's own parts: they look and act as
      // the box does (the control's procedure repaints the box itself).
      for (HWND part : {edit_, list_})
        if (part) EnableWindow(part, static_cast<BOOL>(wParam));
      return 0;
    // While dropped, the box asks for every key, so Return and Escape close the list instead of
    // reaching the dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      if (edit_) {
        SetFocus(edit_);
        return 0;
      }
      InvalidateRect(Handle(), nullptr, TRUE);
      Notify(CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Focus moving between the box and its edit stays inside.
      if (OwnsFocus(reinterpret_cast<HWND>(wParam))) return 0;
      if (dropped_) CloseUp(false);
      if (!Alive()) return 0;
      InvalidateRect(Handle(), nullptr, TRUE);
      Notify(CBN_KILLFOCUS);
      return 0;
    case WM_DESTROY:
      // The dropped list is a separate window, so it is destroyed along with the box.
      CloseList();
      items_.Reset();
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      // A simple box's list is refilled before painting when its items have changed.
      if (listStale_) FillList();
      Paint();
      return 0;
    default: return Default(message, wParam, lParam);
  }
}

}  // namespace platform::controls

BOOL GetComboBoxInfo(HWND combo, COMBOBOXINFO* info) {
  // Answers through the box's own CB_GETCOMBOBOXINFO handling.
  return static_cast<BOOL>(SendMessage(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(info)));
}

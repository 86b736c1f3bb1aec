// LISTBOX: single, multiple and extended selection, sorted lists, item data,
// owner-drawn rows of fixed and variable height.
#include <algorithm>

#include "platform/win/controls/controls.h"
#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace platform::controls {
namespace {

// Starting row height passed to Configure for owner-drawn lists; lists drawn as text start with
// the font's line height instead.
constexpr int kDefaultItemHeight = 16;

// Variable is tested first, so a style carrying both owner-draw bits counts as variable height.
OwnerDraw OwnerDrawOf(DWORD style) {
  if (style & LBS_OWNERDRAWVARIABLE) return OwnerDraw::Variable;
  if (style & LBS_OWNERDRAWFIXED) return OwnerDraw::Fixed;
  return OwnerDraw::None;
}

// The order sets precedence: LBS_NOSEL wins over everything, and extended wins over multiple when
// both bits are set.
Selection SelectionOf(DWORD style) {
  if (style & LBS_NOSEL) return Selection::None;
  if (style & LBS_EXTENDEDSEL) return Selection::Extended;
  if (style & LBS_MULTIPLESEL) return Selection::Multiple;
  return Selection::Single;
}

}  // namespace

ListBoxControl::ListBoxControl(HWND hwnd) : Control(hwnd), items_(hwnd, ODT_LISTBOX) {}

// Sums row heights from the top row until the client height is reached. Example: client 50 high
// with rows of 16 gives y 16, 32, 48, 64 and count 4; since 64 > 50 the cut fourth row is dropped,
// leaving 3. The result is at least 1, so page arithmetic stays positive on empty or very short
// lists.
int ListBoxControl::VisibleCount() const {
  RECT client;
  GetClientRect(Handle(), &client);
  int count = 0;
  int y = 0;
  for (int i = items_.top; i < items_.Count() && y < client.bottom; ++i, ++count) y += items_.ItemHeight(i);
  if (y > client.bottom && count > 1) --count;  // the last row is cut
  return std::max(count, 1);
}

void ListBoxControl::UpdateScrollBar() {
  if (!hasScrollBar_) return;
  SCROLLINFO info;
  // SIF_DISABLENOSCROLL is added for LBS_DISABLENOSCROLL so SetScrollInfo keeps the bar shown when
  // nothing scrolls.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((Style() & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
  info.nMin = 0;
  // One scroll unit per item with the visible row count as the page, so the thumb tracks the top
  // row; an empty list gets the range 0..0.
  info.nMax = std::max(items_.Count() - 1, 0);
  info.nPage = static_cast<UINT>(VisibleCount());
  info.nPos = items_.top;
  SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

// Returns the top row that puts `index` on the last row showing. Variable heights walk upward
// while the rows above still fit entirely. Fixed heights take row 0's height for every row: with
// client 50 and rows of 16, 3 rows fit, so index 10 gives top 8, clamped at 0.
int ListBoxControl::TopShowingAtBottom(int index) const {
  RECT client;
  GetClientRect(Handle(), &client);
  int top = index;
  if (items_.Drawing() == OwnerDraw::Variable) {
    for (int used = items_.ItemHeight(index); top > 0 && used + items_.ItemHeight(top - 1) <= client.bottom;) {
      used += items_.ItemHeight(--top);
    }
  } else {
    // The inner max avoids a division by zero for a zero height, and the outer one keeps at least
    // one row.
    int rows = std::max<int>(client.bottom / std::max(items_.ItemHeight(0), 1), 1);
    top = std::max(index - rows + 1, 0);
  }
  return top;
}

void ListBoxControl::SetTop(int top) {
  // No further than the last full page, so the rows always fill the list.
  const int last = items_.Count() > 0 ? TopShowingAtBottom(items_.Count() - 1) : 0;
  top = std::clamp(top, 0, last);
  // An unchanged top skips the scroll bar update and the repaint.
  if (top == items_.top) return;
  items_.top = top;
  UpdateScrollBar();
  InvalidateRect(Handle(), nullptr, TRUE);
}

// An item above the top row becomes the top row, an item already among the visible rows leaves the
// list as it is, and an item further down lands on the last visible row. Invalid indexes are
// ignored.
void ListBoxControl::EnsureVisible(int index) {
  if (!items_.Valid(index)) return;
  if (index < items_.top) {
    SetTop(index);
    return;
  }
  if (index < items_.top + VisibleCount()) return;
  SetTop(TopShowingAtBottom(index));
}

void ListBoxControl::NotifySelChange() {
  // The parent hears LBN_SELCHANGE only for lists with LBS_NOTIFY.
  if (Style() & LBS_NOTIFY) Notify(LBN_SELCHANGE);
}

// The row is at least as wide as the horizontal extent, so the highlight and owner drawing cover
// the whole scrollable width. The focus frame appears only on the caret row while the list has the
// focus. Plain lists draw their text here; owner-drawn lists hand the parent a DRAWITEMSTRUCT with
// the item data through WM_DRAWITEM.
void ListBoxControl::DrawItem(HDC dc, int index, UINT action) {
  RECT client;
  GetClientRect(Handle(), &client);
  int y = items_.Offset(index);
  RECT row{0, y, std::max<LONG>(client.right, horizontalExtent_), y + items_.ItemHeight(index)};
  bool focused = GetFocus() == Handle() && index == items_.caret;
  bool selected = items_.IsSelected(index);
  if (items_.Drawing() == OwnerDraw::None) {
    if (selected) FillRect(dc, &row, SystemBrush(COLOR_HIGHLIGHT));
    // The previous text colour is captured in both branches so it can be restored after drawing.
    COLORREF old = selected ? SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT)) : GetTextColor(dc);
    const std::string& text = items_.At(index).text;
    // The text starts 2 pixels in from the row's left edge.
    RECT label{row.left + 2, row.top, row.right, row.bottom};
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | ((Style() & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &label, format);
    SetTextColor(dc, old);
    if (focused) DrawFocusFrame(dc, row);
    return;
  }
  DRAWITEMSTRUCT item;
  item.CtlType = ODT_LISTBOX;
  item.CtlID = static_cast<UINT>(Id());
  item.itemID = static_cast<UINT>(index);
  item.itemAction = action;
  item.itemState = (selected ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) |
                   (IsWindowEnabled(Handle()) ? 0 : ODS_DISABLED);
  item.hwndItem = Handle();
  item.hDC = dc;
  item.rcItem = row;
  item.itemData = items_.At(index).data;
  ::SendMessage(GetParent(Handle()), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void ListBoxControl::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  RECT client;
  GetClientRect(Handle(), &client);
  HBRUSH background = PrepareDC(dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW);
  // The window's erasing goes first, so a list given a background colour of
  // its own (a subclass's WM_ERASEBKGND) shows it; else the parent's colour.
  if (!::SendMessage(Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) && IsWindow(Handle()))
    FillRect(dc, &client, background);
  // Transparent text keeps the highlight fill or the background showing behind the characters.
  SetBkMode(dc, TRANSPARENT);
  // Drawing stops at the first row whose top is below the client area. IsWindow is checked on
  // every row because the parent's WM_DRAWITEM handling may destroy the list.
  for (int i = items_.top; i < items_.Count() && items_.Offset(i) < client.bottom && IsWindow(Handle()); ++i) {
    DrawItem(dc, i, ODA_DRAWENTIRE);
  }
  if (IsWindow(Handle())) DrawBorder(dc);
  EndPaint(Handle(), &paint);
}

// A click below the last row does nothing. A double click only notifies LBN_DBLCLK, so the
// selection made by the first click of the pair stays as it is.
void ListBoxControl::Click(POINT point, WPARAM keys, bool doubleClick) {
  // A combo box's dropped list leaves the focus with the box.
  if (GetFocus() != Handle() && !(Style() & LBS_COMBOBOX)) SetFocus(Handle());
  // Setting the focus runs other windows' handlers, which may destroy this control; nothing more
  // is done in that case.
  if (!Alive()) return;
  int index = items_.IndexAt(point.y);
  if (index < 0) return;
  if (doubleClick) {
    if (Style() & LBS_NOTIFY) Notify(LBN_DBLCLK);
    return;
  }
  bool changed = false;
  switch (items_.Mode()) {
    // Lists without selection only move the caret.
    case Selection::None: items_.caret = index; break;
    case Selection::Single:
      // Compared before SetCurrent so LBN_SELCHANGE fires only when another row is chosen.
      changed = items_.Current() != index;
      items_.SetCurrent(index);
      break;
    // A click toggles the row and makes it both caret and anchor, and it always counts as a
    // change.
    case Selection::Multiple:
      items_.SetSelected(index, !items_.IsSelected(index));
      items_.caret = items_.anchor = index;
      changed = true;
      break;
    case Selection::Extended:
      // Shift selects the range from the anchor to the clicked row and keeps the anchor, so later
      // shift-clicks pivot on the same row; adding Control extends the current selection instead
      // of replacing it. Control alone toggles one row and moves the anchor, and a plain click
      // selects only the clicked row.
      if ((keys & MK_SHIFT) && items_.Valid(items_.anchor)) {
        if (!(keys & MK_CONTROL)) items_.SetSelected(-1, false);
        for (int i = std::min(items_.anchor, index); i <= std::max(items_.anchor, index); ++i) items_.SetSelected(i, true);
      } else if (keys & MK_CONTROL) {
        items_.SetSelected(index, !items_.IsSelected(index));
        items_.anchor = index;
      } else {
        items_.SetSelected(-1, false);
        items_.SetSelected(index, true);
        items_.anchor = index;
      }
      items_.caret = index;
      changed = true;
      break;
  }
  InvalidateRect(Handle(), nullptr, TRUE);
  if (changed) NotifySelChange();
}

// The target is clamped, so page jumps past either end stop at the first or last row. Single moves
// the selection. Extended without Control reselects from the anchor when Shift is down, or else
// selects only the target; with Control only the caret moves. Multiple and None move only the
// caret.
void ListBoxControl::MoveCaret(int to, WPARAM keys) {
  if (items_.Count() == 0) return;
  to = std::clamp(to, 0, items_.Count() - 1);
  bool changed = false;
  switch (items_.Mode()) {
    case Selection::Single:
      changed = items_.Current() != to;
      items_.SetCurrent(to);
      break;
    case Selection::Extended:
      if (!(keys & MK_CONTROL)) {
        items_.SetSelected(-1, false);
        int from = (keys & MK_SHIFT) && items_.Valid(items_.anchor) ? items_.anchor : to;
        for (int i = std::min(from, to); i <= std::max(from, to); ++i) items_.SetSelected(i, true);
        // Shift keeps the anchor, so successive Shift moves stretch from the same row.
        if (!(keys & MK_SHIFT)) items_.anchor = to;
        changed = true;
      }
      items_.caret = to;
      break;
    default: items_.caret = to; break;
  }
  EnsureVisible(to);
  InvalidateRect(Handle(), nullptr, TRUE);
  if (changed) NotifySelChange();
}

// With LBS_WANTKEYBOARDINPUT the parent sees the key and the caret first through WM_VKEYTOITEM. An
// answer of -2 means the key is done, a non-negative answer is the row to move to, and any other
// negative answer falls through to the default handling.
void ListBoxControl::Key(WPARAM key) {
  if (Style() & LBS_WANTKEYBOARDINPUT) {
    LRESULT answer = ::SendMessage(GetParent(Handle()), WM_VKEYTOITEM,
                                   MAKEWPARAM(static_cast<WORD>(key), static_cast<WORD>(std::max(items_.caret, 0))),
                                   reinterpret_cast<LPARAM>(Handle()));
    if (!Alive() || answer == -2) return;
    if (answer >= 0) {
      MoveCaret(static_cast<int>(answer), 0);
      return;
    }
  }
  // The modifiers come from the current key state because the key code alone does not carry them.
  WPARAM keys = ((GetKeyState(VK_SHIFT) & 0x8000) ? MK_SHIFT : 0) | ((GetKeyState(VK_CONTROL) & 0x8000) ? MK_CONTROL : 0);
  int caret = std::max(items_.caret, 0);
  // A page moves one row fewer than fit, so one row stays in view: 5 visible rows move 4.
  int page = std::max(VisibleCount() - 1, 1);
  switch (key) {
    // Without a caret, both Up and Down go to row 0.
    case VK_UP: MoveCaret(items_.caret < 0 ? 0 : caret - 1, keys); break;
    case VK_DOWN: MoveCaret(items_.caret < 0 ? 0 : caret + 1, keys); break;
    case VK_PRIOR: MoveCaret(caret - page, keys); break;
    case VK_NEXT: MoveCaret(caret + page, keys); break;
    case VK_HOME: MoveCaret(0, keys); break;
    case VK_END: MoveCaret(items_.Count() - 1, keys); break;
    case VK_SPACE:
      // Space toggles the caret row only in multiple-selection lists; extended lists select
      // through MoveCaret.
      if (items_.Mode() == Selection::Multiple && items_.Valid(items_.caret)) {
        items_.SetSelected(items_.caret, !items_.IsSelected(items_.caret));
        InvalidateRect(Handle(), nullptr, TRUE);
        NotifySelChange();
      }
      break;
    default: break;
  }
}

LRESULT ListBoxControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleFont(message, wParam, lParam, result)) {
    // Rows of text are as high as the font's lines.
    if (message == WM_SETFONT && items_.Drawing() == OwnerDraw::None) {
      items_.SetItemHeight(0, LineHeight());
      UpdateScrollBar();
    }
    return result;
  }
  // wParam is read as signed, so a -1 index or start arrives as -1.
  int index = static_cast<int>(static_cast<intptr_t>(wParam));
  switch (message) {
    case WM_CREATE: {
      DWORD style = Style();
      hasScrollBar_ = (style & WS_VSCROLL) != 0;
      OwnerDraw drawing = OwnerDrawOf(style);
      // Lists that are not owner-drawn always keep strings; owner-drawn ones keep them only with
      // LBS_HASSTRINGS and otherwise store the values as item data.
      bool hasStrings = drawing == OwnerDraw::None || (style & LBS_HASSTRINGS);
      items_.Configure(hasStrings, (style & LBS_SORT) != 0, drawing, SelectionOf(style),
                       drawing == OwnerDraw::None ? LineHeight() : kDefaultItemHeight);
      return 0;
    }
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      // The returned index is where the item went, which for sorted lists may differ from the
      // requested place.
      int at = message == LB_ADDSTRING ? items_.Add(lParam) : items_.Insert(index, lParam);
      UpdateScrollBar();
      InvalidateRect(Handle(), nullptr, TRUE);
      return at;
    }
    case LB_DELETESTRING: {
      LRESULT left = items_.Delete(index);
      // Re-applying the current top clamps it again, so removing rows near the end keeps the last
      // page full.
      SetTop(items_.top);
      UpdateScrollBar();
      InvalidateRect(Handle(), nullptr, TRUE);
      return left;
    }
    case LB_RESETCONTENT:
      items_.Reset();
      UpdateScrollBar();
      InvalidateRect(Handle(), nullptr, TRUE);
      return 0;
    case LB_GETCOUNT: return items_.Count();
    case LB_GETTEXT: return items_.GetText(index, lParam);
    case LB_GETTEXTLEN: return items_.TextLength(index);
    case LB_GETITEMDATA: return items_.GetData(index);
    case LB_SETITEMDATA: return items_.SetData(index, static_cast<ULONG_PTR>(lParam));
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: return items_.Find(index, lParam, message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      // Multiple and extended lists refuse single-selection messages with LB_ERR; lists without
      // selection still take them.
      if (items_.MultiSelect()) return LB_ERR;
      LRESULT found = items_.Find(index, lParam, false);
      if (found == LB_ERR) return LB_ERR;
      items_.SetCurrent(static_cast<int>(found));
      EnsureVisible(static_cast<int>(found));
      InvalidateRect(Handle(), nullptr, TRUE);
      return found;
    }
    case LB_SETCURSEL: {
      if (items_.MultiSelect()) return LB_ERR;
      // An out-of-range index, -1 included, clears the selection and still returns LB_ERR.
      bool valid = items_.SetCurrent(index);
      if (valid) EnsureVisible(index);
      InvalidateRect(Handle(), nullptr, TRUE);
      return valid ? index : LB_ERR;
    }
    case LB_GETCURSEL:
      // Multiple and extended lists report the caret as the current selection.
      if (items_.MultiSelect()) return items_.Valid(items_.caret) ? items_.caret : LB_ERR;
      return items_.Current() >= 0 ? items_.Current() : LB_ERR;
    case LB_SETSEL: {
      int which = static_cast<int>(lParam);
      // An index of -1 selects or clears every item and leaves the caret and anchor where they
      // are.
      if (!items_.MultiSelect() || (which != -1 && !items_.Valid(which))) return LB_ERR;
      items_.SetSelected(which, wParam != 0);
      if (which >= 0) items_.caret = items_.anchor = which;
      InvalidateRect(Handle(), nullptr, TRUE);
      return 0;
    }
    case LB_GETSEL: return items_.Valid(index) ? (items_.IsSelected(index) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT: return items_.MultiSelect() ? items_.SelectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
      if (!items_.MultiSelect()) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int count = 0;
      // Copies at most wParam indexes in ascending order; a null buffer yields 0.
      for (int i = 0; i < items_.Count() && count < static_cast<int>(wParam) && out; ++i) {
        if (items_.IsSelected(i)) out[count++] = i;
      }
      return count;
    }
    case LB_SELITEMRANGE: {
      if (!items_.MultiSelect()) return LB_ERR;
      // The first row is in the low word and the last in the high word, with the last clipped to
      // the final item; a first above the last selects nothing.
      int first = LOWORD(static_cast<uintptr_t>(lParam));
      int last = std::min<int>(HIWORD(static_cast<uintptr_t>(lParam)), items_.Count() - 1);
      for (int i = first; i <= last; ++i) items_.SetSelected(i, wParam != 0);
      InvalidateRect(Handle(), nullptr, TRUE);
      return 0;
    }
    case LB_GETTOPINDEX: return items_.top;
    case LB_SETTOPINDEX:
      // Index 0 is accepted on an empty list so the top can be reset there.
      if (!items_.Valid(index) && !(index == 0 && items_.Count() == 0)) return LB_ERR;
      SetTop(index);
      return 0;
    case LB_GETITEMHEIGHT: return items_.ItemHeight(index);
    case LB_SETITEMHEIGHT: {
      LRESULT set = items_.SetItemHeight(index, static_cast<int>(LOWORD(static_cast<uintptr_t>(lParam))));
      // Another number of rows fits: the top and the bar follow.
      SetTop(items_.top);
      UpdateScrollBar();
      InvalidateRect(Handle(), nullptr, TRUE);
      return set;
    }
    case LB_GETITEMRECT: {
      if (!items_.Valid(index) || !lParam) return LB_ERR;
      RECT client;
      GetClientRect(Handle(), &client);
      int y = items_.Offset(index);
      *reinterpret_cast<RECT*>(lParam) = RECT{0, y, client.right, y + items_.ItemHeight(index)};
      return 1;
    }
    // The low word is the row and the high word is 1 when the point lies outside the client area
    // or below the last row. A point below three items gives MAKELPARAM(2, 1), and an empty list
    // reports row 0.
    case LB_ITEMFROMPOINT: {
      POINT p = PointOf(lParam);
      RECT client;
      GetClientRect(Handle(), &client);
      int at = items_.IndexAt(p.y);
      bool outside = at < 0 || p.x < 0 || p.x >= client.right || p.y >= client.bottom;
      if (at < 0) at = std::max(items_.Count() - 1, 0);
      return MAKELPARAM(static_cast<WORD>(at), static_cast<WORD>(outside ? 1 : 0));
    }
    case LB_SETCARETINDEX:
      if (!items_.Valid(index)) return LB_ERR;
      items_.caret = index;
      EnsureVisible(index);
      InvalidateRect(Handle(), nullptr, TRUE);
      return 0;
    case LB_GETCARETINDEX: return items_.caret >= 0 ? items_.caret : (items_.Count() ? 0 : LB_ERR);
    case LB_SETANCHORINDEX:
      if (!items_.Valid(index)) return LB_ERR;
      items_.anchor = index;
      return 0;
    case LB_GETANCHORINDEX: return items_.anchor;
    case LB_SETHORIZONTALEXTENT: horizontalExtent_ = static_cast<int>(wParam); return 0;
    case LB_GETHORIZONTALEXTENT: return horizontalExtent_;
    case WM_VSCROLL: {
      int page = std::max(VisibleCount() - 1, 1);
      switch (LOWORD(wParam)) {
        case SB_LINEUP: SetTop(items_.top - 1); break;
        case SB_LINEDOWN: SetTop(items_.top + 1); break;
        case SB_PAGEUP: SetTop(items_.top - page); break;
        case SB_PAGEDOWN: SetTop(items_.top + page); break;
        case SB_TOP: SetTop(0); break;
        // SetTop clamps, so a negative result or a top that would leave the last page partly empty
        // is corrected.
        case SB_BOTTOM: SetTop(items_.Count() - VisibleCount()); break;
        case SB_THUMBPOSITION:
        // Only the 16-bit position carried in the high word is used.
        case SB_THUMBTRACK: SetTop(HIWORD(wParam)); break;
        default: break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      constexpr int kRowsPerNotch = 3;
      // Each WHEEL_DELTA notch scrolls three rows, upward for positive deltas; partial deltas
      // truncate toward zero. Example: 120 moves the top by 3, and 40 gives 40*3/120 = 1 row.
      SetTop(items_.top - GET_WHEEL_DELTA_WPARAM(wParam) * kRowsPerNotch / WHEEL_DELTA);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Click(PointOf(lParam), wParam, message == WM_LBUTTONDBLCLK);
      // Dragging starts for single, extended and no-selection lists; multiple-selection lists
      // toggle one row per click.
      if (Alive() && message == WM_LBUTTONDOWN && items_.Mode() != Selection::Multiple) {
        // A dropped list gets its moves from the box, which holds the mouse.
        if (!(Style() & LBS_COMBOBOX)) SetCapture(Handle());
        dragging_ = true;
      }
      return 0;
    case WM_MOUSEMOVE: {
      // Dragging moves the selection (single) or stretches it from the
      // anchor (extended) to the row under the pointer.
      if (!dragging_ || !(wParam & MK_LBUTTON)) return 0;
      POINT p = PointOf(lParam);
      // A pointer above the list picks the row above the top, so holding it there scrolls upward
      // one row per move through EnsureVisible; below the last row it picks the last row.
      int row = items_.IndexAt(std::max<LONG>(p.y, 0));
      if (p.y < 0) row = std::max(items_.top - 1, 0);
      if (row < 0) row = items_.Count() - 1;
      // Extended lists pass MK_SHIFT so the drag stretches from the anchor set by the click.
      if (row >= 0 && row != items_.caret) MoveCaret(row, items_.Mode() == Selection::Extended ? MK_SHIFT : 0);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (dragging_) {
        dragging_ = false;
        // On WM_CAPTURECHANGED the capture is already gone, so only the button release gives it
        // back.
        if (message == WM_LBUTTONUP && GetCapture() == Handle()) ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN: Key(wParam); return 0;
    case WM_CHAR: {
      // Without strings there is no prefix search: with LBS_WANTKEYBOARDINPUT the parent is asked
      // through WM_CHARTOITEM and a non-negative answer moves the caret, and otherwise the
      // character is ignored.
      if (!items_.HasStrings()) {
        if (Style() & LBS_WANTKEYBOARDINPUT) {
          LRESULT answer = ::SendMessage(GetParent(Handle()), WM_CHARTOITEM,
                                         MAKEWPARAM(static_cast<WORD>(wParam), static_cast<WORD>(std::max(items_.caret, 0))),
                                         reinterpret_cast<LPARAM>(Handle()));
          if (Alive() && answer >= 0) MoveCaret(static_cast<int>(answer), 0);
        }
        return 0;
      }
      // The character becomes a one-letter prefix searched from after the caret with wrap-around,
      // so pressing the same letter again steps through the rows that begin with it.
      char prefix[2] = {static_cast<char>(wParam), '\0'};
      LRESULT found = items_.Find(items_.caret, reinterpret_cast<LPARAM>(prefix), false);
      if (found != LB_ERR) MoveCaret(static_cast<int>(found), 0);
      return 0;
    }
    // Arrow keys and characters come to the list instead of the dialog's navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(Handle(), nullptr, TRUE);
      Notify(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_SIZE:
      // A new size fits another number of rows, so the top is clamped again and the bar's page is
      // refreshed.
      SetTop(items_.top);
      UpdateScrollBar();
      return Default(message, wParam, lParam);
    // Emptying the list here removes every item while the window still exists.
    case WM_DESTROY: items_.Reset(); return 0;
    // Returning 0 reports that nothing was erased, so Paint fills the background itself.
    case WM_ERASEBKGND: return 0;  // the painting fills the background
    case WM_PAINT: Paint(); return 0;
    default: return Default(message, wParam, lParam);
  }
}

}  // namespace platform::controls

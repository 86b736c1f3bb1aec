// Keyboard navigation inside dialogs: tab stops, groups, the default and
// cancel buttons and mnemonics.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/charcase.h"
#include "platform/win/dialogs/dialog_manager.h"
#include "platform/win/mnemonic.h"
#include "platform/win/window_tree.h"

namespace platform::dialogs {
namespace {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

bool Usable(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

// The dialog's control that holds `hwnd` (the window itself or an ancestor
// that is a direct child of the dialog).
HWND ControlOfDialog(HWND dialog, HWND hwnd) {
  while (hwnd && GetParent(hwnd) != dialog) hwnd = GetParent(hwnd);
  // nullptr when hwnd is not inside the dialog.
  return hwnd;
}

// The dialog whose navigation a window's keys go to: the outermost dialog
// among its ancestors that is not a child window.
HWND DialogOf(HWND hwnd) {
  HWND found = nullptr;
  // The walk climbs only through child windows and stops after the first top-level one. The last
  // dialog found wins, so a dialog nested in another routes its keys to the outer one.
  for (HWND w = hwnd; w; w = (StyleOf(w) & WS_CHILD) ? GetParent(w) : nullptr) {
    if (IsDialog(w)) found = w;
  }
  return found;
}

// The letter after a single & in a control's text, lower-cased; 0 if none.
char MnemonicOf(HWND hwnd) {
  char text[256];
  // Only the first 255 characters are read, so a mnemonic beyond them is not seen.
  GetWindowText(hwnd, text, sizeof text);
  return platform::MnemonicOf(text);
}

void Click(HWND dialog, int id, HWND button) {
  // Acts as the button's own click notification; button may be null.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool Mnemonic(HWND dialog, char typed) {
  char key = cp1250::ToLower(typed);
  if (!key) return false;
  std::vector<HWND> controls = ChildWindows(dialog);
  // The search starts at the focus, so that controls sharing a mnemonic
  // take turns.
  const auto focus = std::find(controls.begin(), controls.end(), ControlOfDialog(dialog, GetFocus()));
  // The list is rotated so that the focused control comes first. When the focus lies outside the
  // dialog, find gives end() and the order is unchanged.
  std::vector<HWND> order(focus, controls.end());
  order.insert(order.end(), controls.begin(), focus);
  for (HWND control : order) {
    // Hidden controls are skipped; a disabled match still uses up the key below.
    if (!IsWindowVisible(control) || MnemonicOf(control) != key) continue;
    LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_STATIC) {
      // A label names the control after it.
      auto at = std::find(controls.begin(), controls.end(), control);
      for (auto it = at + 1; it != controls.end(); ++it) {
        // The focus goes to the next usable tab stop after the label. When there is none, the key
        // is still used up.
        if (Usable(*it) && (StyleOf(*it) & WS_TABSTOP)) {
          SetDialogFocus(dialog, *it);
          return true;
        }
      }
      return true;
    }
    if (!IsWindowEnabled(control)) return true;
    // Push buttons are clicked without taking the focus. Other buttons are focused and clicked, so
    // a check box toggles, and all other controls are only focused.
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      Click(dialog, GetDlgCtrlID(control), control);
    } else if (code & DLGC_BUTTON) {
      SetDialogFocus(dialog, control);
      SendMessage(control, BM_CLICK, 0, 0);
    } else {
      SetDialogFocus(dialog, control);
    }
    return true;
  }
  return false;
}

void PressEnter(HWND dialog, HWND focus) {
  // A focused push button wins. Otherwise DM_GETDEFID decides, and with no default IDOK is used.
  LRESULT code = focus ? SendMessage(focus, WM_GETDLGCODE, 0, 0) : 0;
  int id = IDOK;
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    id = GetDlgCtrlID(focus);
  } else if (LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0); HIWORD(def) == DC_HASDEFID) {
    id = LOWORD(def);
  }
  HWND button = GetDlgItem(dialog, id);
  // A disabled target only beeps. A missing one still gets WM_COMMAND, with a null lParam.
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(MB_SIMPLEBEEP);
    return;
  }
  Click(dialog, id, button);
}

}  // namespace

bool RouteDialogMessage(MSG* msg) {
  HWND dialog = DialogOf(msg->hwnd);
  // Keys of windows outside any dialog are left alone.
  return dialog && IsDialogMessage(dialog, msg);
}

}  // namespace platform::dialogs

using platform::dialogs::ControlOfDialog;
using platform::dialogs::StyleOf;
using platform::dialogs::Usable;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls = platform::ChildWindows(dialog);
  // For previous the list is reversed, so the same forward scan walks backwards.
  if (previous) std::reverse(controls.begin(), controls.end());
  HWND from = ControlOfDialog(dialog, control);
  auto start = std::find(controls.begin(), controls.end(), from);
  size_t count = controls.size();
  // The scan starts just after from and wraps, testing from last. With A, B, C and C focused it
  // tests A, B, then C. When no tab stop is usable, from is returned, which may be nullptr.
  size_t first = start == controls.end() ? 0 : static_cast<size_t>(start - controls.begin()) + 1;
  for (size_t step = 0; step < count; ++step) {
    HWND candidate = controls[(first + step) % count];
    if (Usable(candidate) && (StyleOf(candidate) & WS_TABSTOP)) return candidate;
  }
  return from;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls = platform::ChildWindows(dialog);
  HWND from = ControlOfDialog(dialog, control);
  auto at = std::find(controls.begin(), controls.end(), from);
  // A control not in the dialog has no group.
  if (at == controls.end()) return from;
  // The group runs from an item with WS_GROUP up to the next one.
  auto begin = at;
  while (begin != controls.begin() && !(StyleOf(*begin) & WS_GROUP)) --begin;
  // With styles [G, -, -, G, -] and from at index 1, the group is indices 0 to 2.
  auto end = at + 1;
  while (end != controls.end() && !(StyleOf(*end) & WS_GROUP)) ++end;
  std::vector<HWND> group(begin, end);
  if (previous) std::reverse(group.begin(), group.end());
  size_t index = static_cast<size_t>(std::find(group.begin(), group.end(), from) - group.begin());
  for (size_t step = 1; step <= group.size(); ++step) {
    HWND candidate = group[(index + step) % group.size()];
    // Candidates need only be visible and enabled; WS_TABSTOP is not required within a group.
    if (Usable(candidate)) return candidate;
  }
  return from;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  // Only messages for the dialog or its descendants are considered.
  if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  UINT message = msg->message;
  if (message != WM_KEYDOWN && message != WM_CHAR && message != WM_SYSCHAR) return FALSE;
  WPARAM key = msg->wParam;
  // The target sees the key and the message, so it can claim particular keys.
  LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg));
  if (code & DLGC_WANTALLKEYS) return FALSE;
  if (message == WM_SYSCHAR) return platform::dialogs::Mnemonic(dialog, static_cast<char>(key)) ? TRUE : FALSE;
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  if (message == WM_CHAR) {
    // The characters of the navigation keys were used with their key.
    if (key == '\t') return (code & DLGC_WANTTAB) ? FALSE : TRUE;
    if (key == '\r' || key == 0x1B) return TRUE;
    if (code & DLGC_WANTCHARS) return FALSE;
    return platform::dialogs::Mnemonic(dialog, static_cast<char>(key)) ? TRUE : FALSE;
  }
  switch (key) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return FALSE;
      // When the dialog itself has the focus, the search starts from the first control.
      HWND next = GetNextDlgTabItem(dialog, msg->hwnd == dialog ? nullptr : msg->hwnd, shift ? TRUE : FALSE);
      if (next) platform::dialogs::SetDialogFocus(dialog, next);
      return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return FALSE;
      HWND next = GetNextDlgGroupItem(dialog, msg->hwnd, key == VK_LEFT || key == VK_UP);
      if (next && next != ControlOfDialog(dialog, msg->hwnd)) {
        platform::dialogs::SetDialogFocus(dialog, next);
        LRESULT nextCode = SendMessage(next, WM_GETDLGCODE, 0, 0);
        // The selection of an auto radio button follows the focus.
        if ((nextCode & DLGC_RADIOBUTTON) &&
            (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
          SendMessage(next, BM_CLICK, 0, 0);
        }
      }
      return TRUE;
    }
    case VK_RETURN: platform::dialogs::PressEnter(dialog, GetFocus()); return TRUE;
    case VK_ESCAPE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return TRUE;
      platform::dialogs::Click(dialog, IDCANCEL, cancel);
      return TRUE;
    }
    default: return FALSE;
  }
}

// The dialog-item helpers: controls by id, their texts, numbers and checks.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/windlg.h"
#include "platform/win/window_tree.h"

// Returns the first window in ChildWindows order with that id; later windows sharing the id are
// never found.
HWND GetDlgItem(HWND dialog, int id) {
  for (HWND child : platform::ChildWindows(dialog)) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  // 0 also means no such control, which cannot be told apart from a control that answers 0.
  return control ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The buffer is emptied first, so a missing control leaves "".
  buffer[0] = '\0';
  HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<UINT>(GetWindowText(control, buffer, size)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) {
    // The bits are reinterpreted, so 0xFFFFFFFF prints "-1". Sixteen bytes fit "-2147483648" and
    // its NUL.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  } else {
    std::snprintf(text, sizeof text, "%u", value);
  }
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  char text[64];
  HWND control = GetDlgItem(dialog, id);
  // Texts of 64 or more characters are rejected before being read.
  if (!control || GetWindowTextLength(control) >= static_cast<int>(sizeof text)) return 0;
  GetWindowText(control, text, sizeof text);
  const char* start = text;
  while (*start == ' ') ++start;
  // Leading and trailing spaces are allowed. A leading '-' is refused only in unsigned mode, and
  // strtoll also accepts a '+'.
  if (*start == '\0' || (!isSigned && *start == '-')) return 0;
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(start, &end, 10);
  while (end && *end == ' ') ++end;
  if (errno == ERANGE || end == start || (end && *end != '\0')) return 0;
  // Signed " -5 " passes and returns 0xFFFFFFFB with translated set to TRUE; unsigned "4294967296"
  // fails here and returns 0.
  bool inRange = isSigned ? (value >= INT32_MIN && value <= INT32_MAX) : (value >= 0 && value <= UINT32_MAX);
  if (!inRange) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return FALSE;
  SendMessage(control, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Every control whose id is in [first, last] is set or cleared. The result is FALSE when check is
// outside that range or has no control.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  BOOL found = FALSE;
  for (HWND child : platform::ChildWindows(dialog)) {
    int id = GetDlgCtrlID(child);
    if (id < first || id > last) continue;
    SendMessage(child, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    if (id == check) found = TRUE;
  }
  return found;
}

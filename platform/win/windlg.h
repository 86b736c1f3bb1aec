#pragma once
// Dialog boxes from templates: modal and modeless, keyboard navigation and
// the dialog-item helpers. A dialog's procedure answers TRUE for messages it
// handled; the dialog class's procedure (DefDlgProc) does the rest.

#include "platform/win/dialog_template.h"
#include "platform/win/winctrl.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// What a control asks of the dialog's keyboard handling (WM_GETDLGCODE).
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_RADIOBUTTON = 0x0040;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_STATIC = 0x0100;
constexpr UINT DLGC_BUTTON = 0x2000;

// The dialog class; its windows keep the dialog procedure and the result.
inline const LPCSTR WC_DIALOG = "#32770";

// Creates a modeless dialog from a module's template (name or
// MAKEINTRESOURCE id) and sends WM_SETFONT to each control and then
// WM_INITDIALOG; it is shown when the template says WS_VISIBLE.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
inline HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, owner, proc, 0);
}
// The same from a parsed template.
HWND CreateDialogIndirectParam(HINSTANCE instance, const platform::DialogTemplate& dialog, HWND owner, DLGPROC proc,
                               LPARAM param);
// Runs the dialog modally: the owner is disabled until EndDialog, and the
// result of EndDialog is returned (-1 when the dialog could not be made).
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const platform::DialogTemplate& dialog, HWND owner, DLGPROC proc,
                               LPARAM param);
inline INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}
// Runs an existing dialog window modally, as DialogBoxParam does after
// creating it.
INT_PTR RunModalDialog(HWND dialog);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Keyboard navigation for a dialog: Tab and Shift+Tab over WS_TABSTOP
// controls, arrow keys within a WS_GROUP group, Enter to the default
// button, Escape to IDCANCEL, Alt+letter (or the letter alone where the
// focused control wants no characters) to the control named by its &
// mnemonic. True when the message was used. The layer calls it for
// every key message that reaches a window inside a dialog.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

HWND GetDlgItem(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Reads an integer in the C locale; *translated says whether the whole text
// (leading and trailing blanks aside) was a number in range.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears the others of first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
// Converts a rectangle in the dialog's units to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

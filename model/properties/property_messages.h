#pragma once
// Messages of the property window, its rows and their cell editors. Their
// numbers are fixed program-wide (the shell's message list includes this).

#include "platform/win/winuser.h"

// lParam: the asking colour row. Result: the drawing's ColorPalette.
constexpr UINT UM_GETPALETTE = 1374;

// Property lists and their cell editors.
constexpr UINT UM_PROPLIST_EDIT = 1124;     // opens the editor of the current row
constexpr UINT UM_EDITOR_CTLCOLOR = 1125;   // wParam: device context; result: the editor's brush
constexpr UINT UM_EDITOR_COMMIT = 1126;     // result: non-zero when the value was taken
constexpr UINT UM_EDITOR_CANCEL = 1127;     // result: non-zero when the editor closed
constexpr UINT UM_EDITOR_FOCUSLOST = 1128;  // lParam: the window receiving the focus; direct
// wParam: property id (305 to 308); lParam: pointer to the new value. Sent.
constexpr UINT UM_PROPLIST_REBIND = 1133;

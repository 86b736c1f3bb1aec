#pragma once
// Extended styles of the windows that float above the program: palettes,
// flyouts and property pop-ups.

#include "platform/win/winuser.h"

constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;  // above its owner, no taskbar entry, a small caption

// The sizes a window allows: asked with lParam pointing at one before the
// window system or the framework sizes it; ptMinTrackSize is the smallest
// size the user can drag it to.
constexpr UINT WM_GETMINMAXINFO = 0x0024;
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// Sent to each child window that the focus enters from outside it, so that
// a child frame becomes the active one when something in it is clicked.
constexpr UINT WM_CHILDACTIVATE = 0x0022;

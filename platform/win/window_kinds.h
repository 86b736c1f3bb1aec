#pragma once
// Extended styles of the windows that float above the program: palettes,
// flyouts and property pop-ups.

#include "platform/win/winuser.h"

constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;  // above its owner, no taskbar entry, a small caption

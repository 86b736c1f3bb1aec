#pragma once
// Messages of multiple-document windows and of window sizing.

#include "platform/win/winuser.h"

constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;  // wParam: the child losing activation, lParam: the one gaining it
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;

// The sizes a window allows; sent with lParam pointing at one before a
// window is sized by the framework.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// System commands that MDI window menus carry as items.
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_NEXTWINDOW = 0xF040;

namespace owl {

// The framework's window commands.
constexpr UINT CM_EXIT = 24310;
constexpr UINT CM_CASCADECHILDREN = 24361;
constexpr UINT CM_TILECHILDREN = 24362;
constexpr UINT CM_TILECHILDRENHORIZ = 24363;
constexpr UINT CM_ARRANGEICONS = 24364;
constexpr UINT CM_CLOSECHILDREN = 24365;

}  // namespace owl

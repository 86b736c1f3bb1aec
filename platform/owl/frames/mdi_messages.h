#pragma once
// Messages of multiple-document windows and of window sizing.

#include "platform/win/non_client.h"
#include "platform/win/window_kinds.h"
#include "platform/win/winuser.h"

constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;  // wParam: the child losing activation, lParam: the one gaining it
constexpr UINT WM_MDIRESTORE = 0x0223;   // wParam: the child
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;  // wParam: the child
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_MDIREFRESHMENU = 0x0234;  // lists the open children in the window menu again

namespace owl {

// The framework's window commands.
constexpr UINT CM_CASCADECHILDREN = 24361;
constexpr UINT CM_TILECHILDREN = 24362;
constexpr UINT CM_TILECHILDRENHORIZ = 24363;
constexpr UINT CM_ARRANGEICONS = 24364;
constexpr UINT CM_CLOSECHILDREN = 24365;

// The window menu lists the open children under command ids from this one
// upwards, in the order they were opened.
constexpr UINT IDW_FIRSTMDICHILD = 0xFF00;
constexpr int kMaxListedMDIChildren = 9;
// With more children than that, the last item opens a list of them all.
constexpr UINT IDW_MOREWINDOWS = IDW_FIRSTMDICHILD + kMaxListedMDIChildren;

}  // namespace owl

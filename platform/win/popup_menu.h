#pragma once
// Pop-up menus shown where the program asks (context menus).

#include "platform/win/menu.h"

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// Shows the pop-up at a screen point until the user chooses or leaves it.
// The owner gets WM_INITMENUPOPUP first, so it can set the items' states.
// With TPM_RETURNCMD the chosen command is returned (0 for none) and
// nothing is sent; otherwise WM_COMMAND with it is posted to the owner and
// the result is non-zero when one was chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

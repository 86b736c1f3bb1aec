#pragma once
// The non-client area: a caption the window system draws for windows that
// ask for it (WS_EX_DRAWNCAPTION), so that the program can draw its own
// buttons in it and answer clicks on them through the WM_NC messages, as
// it would on Win32. A click in the caption never moves the focus.

#include "platform/win/winuser.h"

// A window with a drawn caption has a close box at the right when it has
// WS_SYSMENU, then left of it a maximise box (WS_MAXIMIZEBOX, a restore box
// while maximised) and a minimise box (WS_MINIMIZEBOX, a restore box while
// minimised).

// The layer's own extended style: a caption drawn by the window system and
// the program (WM_NCPAINT with GetWindowDC) in place of the toolkit's. The
// strip above the client area is SM_CYFRAME + SM_CYCAPTION high unless the
// window answers WM_NCCALCSIZE otherwise; there is no frame on the other sides.
constexpr DWORD WS_EX_DRAWNCAPTION = 0x10000000;

// Asked when a drawn caption is set up: lParam points to the window's
// rectangle, which the window turns into its client rectangle (the default
// lowers the top by SM_CYFRAME + SM_CYCAPTION); the caption is what lies above.
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;   // lParam: the screen point; returns an HT code
constexpr UINT WM_NCPAINT = 0x0085;     // draw the caption with GetWindowDC
constexpr UINT WM_NCACTIVATE = 0x0086;  // wParam: TRUE when the window becomes active
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;  // wParam: the hit code, lParam: the screen point
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;

// Sent before a mouse button goes down in a window (wParam: its top-level
// window, lParam: MAKELPARAM(hit code, the mouse message)); a child's
// default hands it to its parent, so a frame among the ancestors can
// activate itself. Returns MA_ACTIVATE.
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr LRESULT MA_ACTIVATE = 1;

constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTMAXBUTTON = 9;
// The sizing border's edges and corners.
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTCLOSE = 20;

// The icons of a top-level window's frame: wParam ICON_BIG or ICON_SMALL,
// lParam the HICON (the caller keeps it); returns the previous one.
constexpr UINT WM_SETICON = 0x0080;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// WM_SYSCOMMAND's commands (wParam). The caption's boxes send SC_MINIMIZE,
// SC_MAXIMIZE and SC_RESTORE; the default handling shows a top-level window
// so and closes a window on SC_CLOSE. Child windows decide for themselves.
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_RESTORE = 0xF120;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_NEXTWINDOW = 0xF040;
// The menu bar from the keyboard (lParam: the character typed with Alt):
// the default handling opens the pop-up of the nearest menu bar among the
// window and its ancestors whose mnemonic is that character. Alt with a
// character that neither an accelerator nor the window took (WM_SYSCHAR)
// comes here by default.
constexpr UINT SC_KEYMENU = 0xF100;

/*
 * SetupWindow runs the standard dialog set-up, centres the dialog on the screen and applies the
 * creator's font.
 */
#include "shell/center_dialog.h"

CenterDialog::CenterDialog(owl::TWindow* parent, LPCSTR resource, owl::TFont* font, HINSTANCE module)
    : owl::TDialog(parent, resource, module), font_(font) {}

void CenterDialog::SetupWindow() {
  owl::TDialog::SetupWindow();
  HWND hwnd = GetHandle();
  RECT window;
  GetWindowRect(hwnd, &window);
  const int width = window.right - window.left, height = window.bottom - window.top;
  // A 400-pixel-wide dialog on a 1024-pixel screen goes to x = 312; a dialog wider than the screen
  // gets a negative x.
  MoveWindow(hwnd, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width,
             height, TRUE);
  if (font_) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*font_)), FALSE);
}

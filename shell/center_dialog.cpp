#include "shell/center_dialog.h"

CenterDialog::CenterDialog(owl::TWindow* parent, LPCSTR resource, owl::TFont* font, HINSTANCE module)
    : owl::TDialog(parent, resource, module), font_(font) {}

void CenterDialog::SetupWindow() {
  owl::TDialog::SetupWindow();
  HWND hwnd = GetHandle();
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT clientOrigin{0, 0};
  ClientToScreen(hwnd, &clientOrigin);
  const int width = window.right - window.left, height = window.bottom - window.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  // MoveWindow places the client area; whatever frame lies above or left of
  // it moves along.
  MoveWindow(hwnd, left + (clientOrigin.x - window.left), top + (clientOrigin.y - window.top), client.right,
             client.bottom, TRUE);
  if (font_) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*font_)), FALSE);
}

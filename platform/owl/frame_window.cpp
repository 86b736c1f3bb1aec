#include "platform/owl/frame_window.h"

namespace owl {

DEFINE_RESPONSE_TABLE1(TFrameWindow, TWindow)
  EV_WM_SIZE,
  EV_WM_SETFOCUS,
END_RESPONSE_TABLE;

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* client) {
  Init(parent, title);
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  Attr.X = CW_USEDEFAULT;
  Attr.Y = CW_USEDEFAULT;
  Attr.W = CW_USEDEFAULT;
  Attr.H = CW_USEDEFAULT;
  SetClientWindow(client);
}

void TFrameWindow::SetClientWindow(TWindow* client) {
  client_ = client;
  if (!client_) return;
  client_->Attr.Style |= WS_CHILD | WS_VISIBLE;
  client_->SetParent(this);
  if (GetHandle()) {
    client_->Create();
    FitClient();
  }
}

HWND TFrameWindow::GetCommandTarget() {
  HWND focus = GetFocus();
  HWND frame = GetHandle();
  return focus && (focus == frame || IsChild(frame, focus)) ? focus : frame;
}

bool TFrameWindow::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  if (hWndCtl || IsAskedInChain()) return TWindow::EvCommand(id, hWndCtl, notifyCode);
  return RouteCommand(GetCommandTarget(), id, notifyCode);
}

void TFrameWindow::EvCommandEnable(TCommandEnabler& enabler) {
  if (IsAskedInChain()) {
    TWindow::EvCommandEnable(enabler);
  } else {
    RouteCommandEnable(GetCommandTarget(), enabler);
  }
}

void TFrameWindow::SetupWindow() {
  TWindow::SetupWindow();
  FitClient();
}

void TFrameWindow::FitClient() {
  if (!client_ || !client_->GetHandle() || !GetHandle()) return;
  RECT area;
  GetClientRect(GetHandle(), &area);
  MoveWindow(client_->GetHandle(), 0, 0, area.right, area.bottom, TRUE);
}

void TFrameWindow::EvSize(UINT, const TSize&) {
  FitClient();
  DefaultProcessing();
}

void TFrameWindow::EvSetFocus(HWND) {
  if (client_ && client_->GetHandle()) {
    ::SetFocus(client_->GetHandle());
  } else {
    DefaultProcessing();
  }
}

}  // namespace owl

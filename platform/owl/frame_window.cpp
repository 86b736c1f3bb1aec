#include "platform/owl/frame_window.h"

#include "platform/owl/application.h"
#include "platform/win/dib.h"
#include "platform/win/non_client.h"

namespace owl {

DEFINE_RESPONSE_TABLE1(TFrameWindow, TWindow)
  EV_WM_SIZE,
  EV_WM_SETFOCUS,
  EV_MESSAGE(WM_INITMENUPOPUP, EvInitMenuPopup),
  EV_COMMAND(CM_EXIT, CmExit),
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

void TFrameWindow::SetMenuDescr(const TMenuDescr& descr) {
  menuDescr_ = std::make_unique<TMenuDescr>(descr);
  if (GetHandle()) ShowMenu(*menuDescr_);
}

bool TFrameWindow::MergeMenu(const TMenuDescr& childMenu) {
  if (!menuDescr_ || !GetHandle()) return false;
  ShowMenu(menuDescr_->Merge(childMenu));
  return true;
}

bool TFrameWindow::RestoreMenu() {
  if (!menuDescr_ || !GetHandle()) return false;
  ShowMenu(*menuDescr_);
  return true;
}

void TFrameWindow::ShowMenu(const TMenuDescr& descr) {
  // A child frame's descriptor only joins its parent frame's menu.
  if (GetWindowLongPtr(GetHandle(), GWL_STYLE) & WS_CHILD) return;
  HMENU previous = GetMenu(GetHandle());
  HMENU menu = descr.MakeMenu();
  if (!::SetMenu(GetHandle(), menu)) {
    DestroyMenu(menu);
    return;
  }
  if (previous) DestroyMenu(previous);
}

bool TFrameWindow::SetIcon(HINSTANCE module, UINT resId) {
  icon_ = LoadIcon(module, MAKEINTRESOURCE(resId));
  if (GetHandle()) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  return icon_ != nullptr;
}

bool TFrameWindow::SetIconSm(HINSTANCE module, UINT resId) {
  iconSm_ = LoadIcon(module, MAKEINTRESOURCE(resId));
  if (GetHandle()) SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(iconSm_));
  return iconSm_ != nullptr;
}

LRESULT TFrameWindow::EvInitMenuPopup(WPARAM popup, LPARAM) {
  HMENU menu = reinterpret_cast<HMENU>(popup);
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    if (state & (MF_POPUP | MF_SEPARATOR)) continue;
    TMenuItemEnabler enabler(menu, GetMenuItemID(menu, position), GetHandle(), position);
    RouteCommandEnable(GetCommandTarget(), enabler);
  }
  return 0;
}

void TFrameWindow::CmExit() {
  // The main window closes (asking first); another frame closes itself.
  TApplication* app = GetApplication();
  TWindow* main = app ? app->GetMainWindow() : nullptr;
  (main ? main : this)->PostMessage(WM_CLOSE);
}

void TFrameWindow::SetupWindow() {
  TWindow::SetupWindow();
  if (menuDescr_) ShowMenu(*menuDescr_);
  if (icon_) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  if (iconSm_) SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(iconSm_));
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

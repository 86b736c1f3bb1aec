#include "platform/owl/frame_window.h"

#include <algorithm>
#include <vector>

#include "platform/owl/application.h"
#include "platform/owl/gadgets/gadget_window.h"
#include "platform/win/dib.h"
#include "platform/win/non_client.h"

namespace owl {

DEFINE_RESPONSE_TABLE1(TFrameWindow, TWindow)
  EV_WM_SIZE,
  EV_WM_SETFOCUS,
  EV_MESSAGE(WM_INITMENUPOPUP, EvInitMenuPopup),
  EV_COMMAND(CM_EXIT, CmExit),
END_RESPONSE_TABLE;

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* client, bool shrinkToClient, TModule* module)
    : shrinkToClient_(shrinkToClient) {
  Init(parent, title);
  SetModule(module);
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
  if (focus && (focus == frame || IsChild(frame, focus))) return focus;
  // The keyboard is in another window (a floating form): the frame's
  // commands still go to what it shows, as when the frame is active. A
  // client whose object went before the frame is no longer among its
  // children.
  const std::vector<TWindow*>& children = GetChildren();
  if (client_ && std::find(children.begin(), children.end(), client_) != children.end() && client_->GetHandle())
    return client_->GetHandle();
  return frame;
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

namespace {

// Shows a newly loaded icon and frees the one it replaces.
bool ReplaceIcon(HWND hwnd, WPARAM which, HICON& icon, HICON loaded) {
  if (hwnd) SendMessage(hwnd, WM_SETICON, which, reinterpret_cast<LPARAM>(loaded));
  if (icon) DestroyIcon(icon);
  icon = loaded;
  return loaded != nullptr;
}

}  // namespace

bool TFrameWindow::SetIcon(HINSTANCE module, UINT resId) {
  return ReplaceIcon(GetHandle(), ICON_BIG, icon_, LoadIcon(module, MAKEINTRESOURCE(resId)));
}

bool TFrameWindow::SetIconSm(HINSTANCE module, UINT resId) {
  return ReplaceIcon(GetHandle(), ICON_SMALL, iconSm_, LoadIcon(module, MAKEINTRESOURCE(resId)));
}

TFrameWindow::~TFrameWindow() {
  ReplaceIcon(GetHandle(), ICON_BIG, icon_, nullptr);
  ReplaceIcon(GetHandle(), ICON_SMALL, iconSm_, nullptr);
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

void TFrameWindow::ShrinkToClient() {
  if (!client_ || !client_->GetHandle()) return;
  // A maximised or minimised frame keeps the size its state gives it.
  if (Attr.Style & (WS_MAXIMIZE | WS_MINIMIZE)) return;
  // A gadget window knows the size its gadgets need; another client its own.
  TSize size(client_->Attr.W, client_->Attr.H);
  if (auto* gadgets = dynamic_cast<TGadgetWindow*>(client_)) size = gadgets->GetDesiredSize();
  // A client that asks for no size leaves the frame as it was made.
  if (size.cx <= 0 || size.cy <= 0) return;
  SetClientSize(size);
}

void TFrameWindow::SetClientSize(const TSize& size) {
  RECT now, client;
  GetWindowRect(GetHandle(), &now);
  GetClientRect(GetHandle(), &client);
  POINT origin{now.left, now.top};
  if (HWND parent = ::GetParent(GetHandle()); parent && (GetWindowLongPtr(GetHandle(), GWL_STYLE) & WS_CHILD)) {
    ScreenToClient(parent, &origin);
  }
  // A window is placed by its whole rectangle, as on Win32.
  MoveWindow(GetHandle(), origin.x, origin.y, size.cx + (now.right - now.left) - client.right,
             size.cy + (now.bottom - now.top) - client.bottom, TRUE);
}

bool TFrameWindow::SetDocTitle(const char* docName, int index) {
  if (index < -1) return true;
  std::string text = GetCaption();
  if (index >= 0) {
    if (!text.empty()) text += " - ";
    text += docName ? docName : "";
    if (index > 0) text += ":" + std::to_string(index);
  }
  docText_ = text;
  if (GetHandle()) SetWindowText(GetHandle(), text.c_str());
  return true;
}

void TFrameWindow::SetupWindow() {
  TWindow::SetupWindow();
  if (!docText_.empty()) SetWindowText(GetHandle(), docText_.c_str());
  if (menuDescr_) ShowMenu(*menuDescr_);
  if (icon_) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  if (iconSm_) SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(iconSm_));
  if (shrinkToClient_) ShrinkToClient();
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

/*
 * Implements the MDI client, its child frames, and two frames that route commands through the
 * client. The client keeps three lists: order_ by activation with the active child first, opened_
 * by creation for the window menu, and closed_ for objects waiting to be deleted. SetupWindow
 * reports to ChildCreated, which activates the new child. CleanupWindow reports to ChildDestroyed,
 * which passes activation and the maximised state on and queues the object for deletion through a
 * posted message. The client does its own activation, cascading, tiling and Ctrl+F6/Ctrl+F4
 * handling, sending WM_MDIACTIVATE itself, while each child handles caption drags and border
 * sizing with mouse capture.
 */
#include "platform/owl/frames/mdi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/owl/module.h"

namespace owl {
namespace {

// Deletes the objects of closed children once their dispatch is over.
constexpr UINT kDeleteClosedChildren = 0x7FF1;

}  // namespace

// ---- TMDIClient ----------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(TMDIClient, TWindow)
  EV_WM_SIZE,
  EV_WM_SETFOCUS,
  EV_COMMAND(CM_CASCADECHILDREN, CmCascadeChildren),
  EV_COMMAND(CM_TILECHILDREN, CmTileChildren),
  EV_COMMAND(CM_TILECHILDRENHORIZ, CmTileChildren),
  EV_COMMAND(CM_ARRANGEICONS, CmArrangeIcons),
  EV_COMMAND(CM_CLOSECHILDREN, CmCloseChildren),
  EV_COMMAND(SC_NEXTWINDOW, CmNextChild),
  EV_COMMAND(SC_CLOSE, CmCloseChild),
  EV_COMMAND_ENABLE(CM_CASCADECHILDREN, CeChildren),
  EV_COMMAND_ENABLE(CM_TILECHILDREN, CeChildren),
  EV_COMMAND_ENABLE(CM_TILECHILDRENHORIZ, CeChildren),
  EV_COMMAND_ENABLE(CM_ARRANGEICONS, CeChildren),
  EV_COMMAND_ENABLE(CM_CLOSECHILDREN, CeChildren),
  EV_COMMAND_ENABLE(SC_NEXTWINDOW, CeChildren),
  EV_COMMAND_ENABLE(SC_CLOSE, CeChildren),
  EV_MESSAGE(WM_MDIGETACTIVE, EvMDIGetActive),
  EV_MESSAGE(WM_MDIREFRESHMENU, EvMDIRefreshMenu),
  EV_MESSAGE(WM_MDIMAXIMIZE, EvMDIMaximize),
  EV_MESSAGE(WM_MDIRESTORE, EvMDIRestore),
  EV_MESSAGE(WM_MDIICONARRANGE, EvMDIIconArrange),
  EV_COMMAND(SC_MINIMIZE, CmMinimizeChild),
  EV_COMMAND(SC_RESTORE, CmRestoreChild),
  EV_COMMAND_ENABLE(SC_MINIMIZE, CeChildren),
  EV_COMMAND_ENABLE(SC_RESTORE, CeChildren),
  EV_MESSAGE(kDeleteClosedChildren, EvDeleteClosed),
END_RESPONSE_TABLE;

TMDIClient::TMDIClient() { Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN; }

void TMDIClient::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  // A system colour index plus one, cast to a brush, is the Win32 way to give a class that system
  // colour as its background.
  wndClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_APPWORKSPACE + 1));
}

TMDIClient::~TMDIClient() {
  // The children's windows report their end while this object is whole.
  Destroy();
  // Children still queued here are deleted now, since the client's window is gone and their
  // deletion message will not be handled.
  for (TMDIChild* child : closed_) delete child;
}

std::vector<TMDIChild*> TMDIClient::Visible() const {
  std::vector<TMDIChild*> shown;
  for (TMDIChild* child : order_) {
    // Hidden and minimised children are left out, so cascade and tile arrange only the others, in
    // activation order.
    if (child->GetHandle() && IsWindowVisible(child->GetHandle()) && !child->IsMinimized()) shown.push_back(child);
  }
  return shown;
}

void TMDIClient::ChildCreated(TMDIChild& child) {
  // opened_ takes the child at its end, and ActivateChild then puts it at the front of order_.
  opened_.push_back(&child);
  ActivateChild(&child);
}

void TMDIClient::ChildDestroyed(TMDIChild& child) {
  // Both states are read before the child leaves order_, because GetActiveMDIChild is
  // order_.front().
  const bool wasActive = GetActiveMDIChild() == &child;
  const bool wasMaximized = child.IsMaximized();
  std::erase(order_, &child);
  std::erase(opened_, &child);
  if (wasActive) {
    // The next in line becomes active; with none left, the closing child
    // hears that nothing is activated.
    TMDIChild* next = GetActiveMDIChild();
    const WPARAM lost = reinterpret_cast<WPARAM>(child.GetHandle());
    const LPARAM gained = next ? reinterpret_cast<LPARAM>(next->GetHandle()) : 0;
    child.HandleMessage(WM_MDIACTIVATE, lost, gained);
    if (next) {
      next->HandleMessage(WM_MDIACTIVATE, lost, gained);
      // The maximised state goes on to the child that becomes active.
      if (wasMaximized && !next->IsMinimized() && !next->IsMaximized()) MaximizeChild(*next);
      if (next->GetHandle()) SetFocus(next->GetHandle());
    }
    UpdateFrameTitle();
  }
  RefreshWindowMenu();
  // The object goes after the current message, never inside its own dispatch.
  closed_.push_back(&child);
  child.SetParent(nullptr);
  // Without a client window nothing can be posted, and the destructor deletes what remains.
  if (GetHandle()) PostMessage(kDeleteClosedChildren);
}

LRESULT TMDIClient::EvDeleteClosed(WPARAM, LPARAM) {
  // Children queued while these are being deleted land in the emptied closed_ and wait for a later
  // message.
  std::vector<TMDIChild*> closed = std::move(closed_);
  closed_.clear();
  for (TMDIChild* child : closed) delete child;
  return 0;
}

void TMDIClient::UpdateFrameTitle() {
  TWindow* frame = GetParent();
  if (!frame || !frame->GetHandle()) return;
  std::string title = frame->GetCaption();
  TMDIChild* active = GetActiveMDIChild();
  if (active && active->IsMaximized() && active->GetHandle()) {
    char text[256] = {};
    GetWindowText(active->GetHandle(), text, sizeof text);
    // For example, frame "Editor" with maximised child "a.txt" gets "Editor - [a.txt]"; the
    // child's text is cut at 255 characters.
    title += std::string(" - [") + text + "]";
  }
  // The window's text only: the frame's own caption stays as it was set.
  SetWindowText(frame->GetHandle(), title.c_str());
}

void TMDIClient::ActivateChild(TMDIChild* child) {
  TMDIChild* previous = GetActiveMDIChild();
  // Activating null or the child that is already active only returns the focus to it.
  if (!child || child == previous) {
    if (child && child->GetHandle()) SetFocus(child->GetHandle());
    return;
  }
  // Erasing and then inserting at the front moves the child to first place without a duplicate,
  // and the rest keep their order; for example, B,A,C activating C gives C,B,A.
  std::erase(order_, child);
  order_.insert(order_.begin(), child);
  HWND lost = previous && previous->GetHandle() ? previous->GetHandle() : nullptr;
  HWND gained = child->GetHandle();
  const WPARAM w = reinterpret_cast<WPARAM>(lost);
  const LPARAM l = reinterpret_cast<LPARAM>(gained);
  // lost is null when nothing was active, so only the gaining child hears the message, with wParam
  // 0.
  if (lost) previous->HandleMessage(WM_MDIACTIVATE, w, l);
  child->HandleMessage(WM_MDIACTIVATE, w, l);
  // A maximised child hands its state on to the one activated after it;
  // only the active child is ever maximised.
  if (lost && previous->IsMaximized() && !child->IsMinimized() && child->GetHandle()) {
    RestoreChild(*previous);
    if (!child->IsMaximized()) MaximizeChild(*child);
  }
  // The handle is checked again after the WM_MDIACTIVATE handlers have run.
  if (IsWindow(gained)) {
    BringWindowToTop(gained);
    SetFocus(gained);
  }
  UpdateFrameTitle();
  RefreshWindowMenu();
}

void TMDIClient::Place(TMDIChild& child, RECT rect) {
  const MINMAXINFO info = child.GetMinMaxInfo();
  // Neither side goes below the child's minimum tracking size, even when the rectangle asked for
  // is smaller.
  const int width = std::max<int>(rect.right - rect.left, info.ptMinTrackSize.x);
  const int height = std::max<int>(rect.bottom - rect.top, info.ptMinTrackSize.y);
  MoveWindow(child.GetHandle(), rect.left, rect.top, width, height, TRUE);
}

void TMDIClient::CascadeChildren() {
  std::vector<TMDIChild*> shown = Visible();
  if (shown.empty()) return;
  RECT area;
  GetClientRect(GetHandle(), &area);
  // Each child sits one caption-plus-frame height lower and further right than the one before it.
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const int n = static_cast<int>(shown.size());
  // Sizes shrink with the count but never below two thirds of the client. For example, a client of
  // 900x600 with step 30 and 4 children gives width max(810, 600) = 810 and height max(510, 400) =
  // 510.
  const int width = std::max(area.right - step * (n - 1), area.right * 2 / 3);
  const int height = std::max(area.bottom - step * (n - 1), area.bottom * 2 / 3);
  // The active child ends on top, at the last step; each one placed goes
  // above those before it.
  for (int i = 0; i < n; ++i) {
    // With 3 children, i=0 takes shown[2], the least recently active, at offset 0, and i=2 takes
    // shown[0], the active one.
    TMDIChild* child = shown[static_cast<size_t>(n - 1 - i)];
    // Clearing the size state turns a maximised child into an ordinary cascaded window; minimised
    // ones never reach here.
    child->SetSizeState(0);
    const int offset = step * i;
    Place(*child, RECT{offset, offset, offset + width, offset + height});
    BringWindowToTop(child->GetHandle());
  }
  ArrangeIcons();
  UpdateFrameTitle();
  RefreshWindowMenu();
}

void TMDIClient::TileChildren() {
  std::vector<TMDIChild*> shown = Visible();
  if (shown.empty()) return;
  RECT area;
  GetClientRect(GetHandle(), &area);
  const int n = static_cast<int>(shown.size());
  // columns = ceil(sqrt(n)) and rows = ceil(n / columns). For example, n=5 gives 3 columns of 2
  // rows: children 0-1 and 2-3 fill two columns, and child 4 alone gets the full height of the
  // last one.
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int rows = (n + columns - 1) / columns;
  // Columns side by side; a last column with fewer children gives them more height.
  for (int i = 0; i < n; ++i) {
    const int column = i / rows;
    const int inColumn = std::min(rows, n - column * rows);
    const int row = i % rows;
    // Multiplying before dividing lets neighbouring cells share edges, and the last cell ends
    // exactly at the client's right or bottom.
    const int left = area.right * column / columns, right = area.right * (column + 1) / columns;
    const int top = area.bottom * row / inColumn, bottom = area.bottom * (row + 1) / inColumn;
    shown[static_cast<size_t>(i)]->SetSizeState(0);
    Place(*shown[static_cast<size_t>(i)], RECT{left, top, right, bottom});
  }
  ArrangeIcons();
  UpdateFrameTitle();
  RefreshWindowMenu();
}

bool TMDIClient::CloseChildren() {
  // The loop walks a copy, since destroying a child can remove children from order_. The find
  // skips any child that has already left.
  std::vector<TMDIChild*> children = order_;
  for (TMDIChild* child : children) {
    if (std::find(order_.begin(), order_.end(), child) == order_.end()) continue;
    // The first refusal stops the loop, and children closed before it stay closed.
    if (!child->CanClose()) return false;
    child->Destroy();
  }
  return true;
}

void TMDIClient::CmNextChild() {
  if (order_.size() < 2) return;
  // The active child goes to the back; the next one comes forward.
  TMDIChild* active = order_.front();
  TMDIChild* next = order_[1];
  ActivateChild(next);
  std::erase(order_, active);
  order_.push_back(active);
}

void TMDIClient::CmCloseChild() {
  if (TMDIChild* active = GetActiveMDIChild()) active->HandleMessage(WM_CLOSE);
}

bool TMDIClient::PreProcessMsg(MSG& msg) {
  if (msg.message != WM_KEYDOWN || order_.empty()) return TWindow::PreProcessMsg(msg);
  // The high bit of GetKeyState means the key is down. With Shift or Alt held as well, the key
  // goes on to normal handling.
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool others = (GetKeyState(VK_SHIFT) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
  if (control && !others && msg.wParam == VK_F6) {
    CmNextChild();
    return true;
  }
  if (control && !others && msg.wParam == VK_F4) {
    CmCloseChild();
    return true;
  }
  return TWindow::PreProcessMsg(msg);
}

void TMDIClient::CeChildren(TCommandEnabler& enabler) { enabler.Enable(!order_.empty()); }

LRESULT TMDIClient::EvMDIRefreshMenu(WPARAM, LPARAM) {
  RefreshWindowMenu();
  return 0;
}

LRESULT TMDIClient::EvMDIGetActive(WPARAM, LPARAM) {
  TMDIChild* active = GetActiveMDIChild();
  return active ? reinterpret_cast<LRESULT>(active->GetHandle()) : 0;
}

void TMDIClient::EvSize(UINT, const TSize&) {
  for (TMDIChild* child : order_) {
    // Only maximised children follow the client's new size; the others keep their places.
    if (child->IsMaximized()) FillWith(*child);
  }
  DefaultProcessing();
}

void TMDIClient::EvSetFocus(HWND) {
  TMDIChild* active = GetActiveMDIChild();
  // A minimised active child does not take the focus, so the client keeps it through default
  // handling.
  if (active && active->GetHandle() && !active->IsMinimized()) {
    ::SetFocus(active->GetHandle());
  } else {
    DefaultProcessing();
  }
}

// ---- TMDIChild ---------------------------------------------------------------------

DEFINE_RESPONSE_TABLE1(TMDIChild, TFrameWindow)
  EV_MESSAGE(WM_MDIACTIVATE, EvMDIActivate),
  EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
  EV_MESSAGE(WM_CHILDACTIVATE, EvChildActivate),
  EV_MESSAGE(WM_MOUSEACTIVATE, EvMouseActivate),
  EV_MESSAGE(WM_SETTEXT, EvSetText),
  EV_MESSAGE(WM_NCLBUTTONDOWN, EvNCLButtonDown),
  EV_MESSAGE(WM_SYSCOMMAND, EvSysCommand),
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONUP,
  EV_WM_CAPTURECHANGED,
  EV_WM_SETFOCUS,
END_RESPONSE_TABLE;

TMDIChild::TMDIChild(TMDIClient& client, const char* title, TWindow* clientWnd, bool shrinkToClient, TModule* module)
    : TFrameWindow(&client, title, clientWnd, shrinkToClient, module), mdiClient_(&client) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
               WS_MAXIMIZEBOX;
  // Its title shows in a caption the window system draws above it; a
  // maximised child's caption lies above the client's area, out of sight.
  Attr.ExStyle |= WS_EX_DRAWNCAPTION;
  Attr.X = Attr.Y = 0;
  Attr.W = 400;
  Attr.H = 300;
}

void TMDIChild::SetupWindow() {
  // A child created with WS_MAXIMIZE records its Attr rectangle as its restore place and fills the
  // client before its base setup runs.
  if (IsMaximized() && mdiClient_->GetHandle()) {
    // Restoring brings it to the place it was made for.
    normal_ = RECT{Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H};
    hasNormal_ = true;
    mdiClient_->FillWith(*this);
  }
  TFrameWindow::SetupWindow();
  // The report comes after the base setup, so the child has its window when the client activates
  // it.
  mdiClient_->ChildCreated(*this);
}

void TMDIChild::CleanupWindow() {
  // The report comes first, while the child still has its handle, because ChildDestroyed sends
  // WM_MDIACTIVATE with that handle and reads the maximised state.
  mdiClient_->ChildDestroyed(*this);
  TFrameWindow::CleanupWindow();
}

LRESULT TMDIChild::EvMDIActivate(WPARAM, LPARAM activated) {
  auto* frame = dynamic_cast<TFrameWindow*>(mdiClient_->GetParent());
  if (!frame) return 0;
  // Gaining activation merges this child's menu descriptor into the frame's menu, or restores the
  // frame's own menu when there is none. A deactivation with no successor (lParam 0) restores it
  // too. A deactivation that has a successor leaves the menu to the successor's own message.
  if (reinterpret_cast<HWND>(activated) == GetHandle()) {
    if (GetMenuDescr()) {
      frame->MergeMenu(*GetMenuDescr());
    } else {
      frame->RestoreMenu();
    }
  } else if (!activated) {
    frame->RestoreMenu();
  }
  return 0;
}

// Answers without touching the structure, so the values already in it stand.
LRESULT TMDIChild::EvGetMinMaxInfo(WPARAM, LPARAM) { return 0; }

LRESULT TMDIChild::EvSetText(WPARAM, LPARAM) {
  // The base handling stores the text first, so the title and the window menu read the new
  // caption.
  const LRESULT result = DefaultProcessing();
  if (mdiClient_->GetActiveMDIChild() == this) mdiClient_->UpdateFrameTitle();
  mdiClient_->RefreshWindowMenu();
  return result;
}

LRESULT TMDIChild::EvMouseActivate(WPARAM, LPARAM) {
  // A click anywhere in the child makes it the active one.
  EvChildActivate(0, 0);
  return MA_ACTIVATE;
}

LRESULT TMDIChild::EvNCLButtonDown(WPARAM hit, LPARAM point) {
  EvChildActivate(0, 0);
  // HTLEFT through HTBOTTOMRIGHT are the border hit codes. A press there starts a resize that this
  // child tracks itself under capture.
  if (const auto code = static_cast<LRESULT>(hit); code >= HTLEFT && code <= HTBOTTOMRIGHT && GetHandle()) {
    sizing_ = code;
    // GET_X_LPARAM keeps the sign, so screen points left of or above the primary monitor stay
    // correct.
    dragFrom_ = POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    SetCapture(GetHandle());
    return 0;
  }
  if (hit != static_cast<WPARAM>(HTCAPTION) || !GetHandle()) return DefaultProcessing();
  dragging_ = true;
  dragFrom_ = POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  SetCapture(GetHandle());
  return 0;
}

void TMDIChild::EvMouseMove(UINT, const TPoint& point) {
  if (sizing_) {
    POINT now = point;
    // dragFrom_ is in screen coordinates, so the point from the mouse message is converted before
    // use.
    ClientToScreen(GetHandle(), &now);
    DragBorder(now);
    return;
  }
  if (!dragging_) {
    DefaultProcessing();
    return;
  }
  POINT now = point;
  ClientToScreen(GetHandle(), &now);
  RECT whole;
  GetWindowRect(GetHandle(), &whole);
  POINT origin{whole.left, whole.top};
  ScreenToClient(mdiClient_->GetHandle(), &origin);
  RECT area;
  GetClientRect(mdiClient_->GetHandle(), &area);
  const int width = whole.right - whole.left;
  // The caption stays inside the client, where it can be taken again.
  const int x = std::clamp<int>(origin.x + now.x - dragFrom_.x, -width / 2, area.right - 20);
  const int y = std::clamp<int>(origin.y + now.y - dragFrom_.y, 0, std::max<int>(area.bottom - 10, 0));
  // The drag is incremental: each move adds only the change since the last one.
  dragFrom_ = now;
  // Dragging a maximised child clears its maximised state and keeps its current size.
  if (IsMaximized()) SetSizeState(0);
  MoveWindow(GetHandle(), x, y, width, whole.bottom - whole.top, TRUE);
}

void TMDIChild::EvLButtonUp(UINT, const TPoint&) {
  if (!dragging_ && !sizing_) {
    DefaultProcessing();
    return;
  }
  dragging_ = false;
  sizing_ = 0;
  ReleaseCapture();
}

LRESULT TMDIChild::EvCaptureChanged(WPARAM, LPARAM) {
  // Losing capture any other way ends the drag or resize, so later moves are not taken as part of
  // it.
  dragging_ = false;
  sizing_ = 0;
  return DefaultProcessing();
}

LRESULT TMDIChild::EvChildActivate(WPARAM, LPARAM) {
  // The focus entered this child (its view was clicked): it becomes active.
  if (mdiClient_->GetActiveMDIChild() != this) mdiClient_->ActivateChild(this);
  return 0;
}

void TMDIChild::EvSetFocus(HWND lost) {
  if (mdiClient_->GetActiveMDIChild() != this) mdiClient_->ActivateChild(this);
  TFrameWindow::EvSetFocus(lost);
}

// ---- Frames -----------------------------------------------------------------------

namespace {

// The focus window inside the frame, else the active child's own target
// (what it shows), else the client.
HWND MDICommandTarget(HWND frame, TMDIClient* client) {
  HWND focus = GetFocus();
  // Focus inside the frame wins, so the focused view or control gets commands first.
  if (focus && focus != frame && IsChild(frame, focus)) return focus;
  if (!client) return frame;
  if (TMDIChild* active = client->GetActiveMDIChild(); active && active->GetHandle()) return active->GetCommandTarget();
  return client->GetHandle();
}

}  // namespace

// A frame's menu from a module: every pop-up counted in the file group
// until a descriptor with real counts is set.
void AssignMenu(TFrameWindow& frame, UINT menuResId, TModule* module) {
  if (!menuResId) return;
  // MAKEINTRESOURCE takes a 16-bit id, hence the cast to WORD.
  HMENU menu = ::LoadMenu(module ? module->GetHandle() : nullptr, MAKEINTRESOURCE(static_cast<WORD>(menuResId)));
  if (menu) frame.SetMenuDescr(TMenuDescr(menu, ::GetMenuItemCount(menu)));
}

TMDIFrame::TMDIFrame(const char* title, UINT menuResId, TMDIClient* client, TModule* module)
    : TFrameWindow(nullptr, title, client, false, module), mdiClient_(client) {
  AssignMenu(*this, menuResId, module);
}

HWND TMDIFrame::GetCommandTarget() { return MDICommandTarget(GetHandle(), mdiClient_); }

TDecoratedMDIFrame::TDecoratedMDIFrame(const char* title, UINT menuResId, TMDIClient* client, bool trackMenuSelection,
                                       TModule* module)
    : TDecoratedFrame(nullptr, title, client, trackMenuSelection, module), mdiClient_(client) {
  AssignMenu(*this, menuResId, module);
}

HWND TDecoratedMDIFrame::GetCommandTarget() { return MDICommandTarget(GetHandle(), mdiClient_); }

}  // namespace owl

// Sizes of MDI children: maximised, minimised to an icon, restored, and
// the icons' rows; a maximised child's boxes on the frame's menu bar.
#include <algorithm>

#include "platform/owl/frames/mdi.h"

namespace owl {
namespace {

// A minimised child: its caption alone, this wide.
constexpr int kIconWidth = 160;

// The child's whole rectangle, caption included, in the client's coordinates.
RECT WholeRect(HWND child, HWND client) {
  RECT r;
  GetWindowRect(child, &r);
  // GetWindowRect gives screen coordinates, and both corners are mapped into the client
  // separately. The result can have negative coordinates when the child sits above or left of the
  // client's origin, as a maximised one does.
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  ScreenToClient(client, &corners[0]);
  ScreenToClient(client, &corners[1]);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// The height of the caption and borders together: the whole window's height less its client
// height, since GetClientRect always reports a top of 0. For example, a 200-pixel-tall window with
// a 180-pixel client gives 20.
int CaptionOf(HWND child) {
  RECT whole, client;
  GetWindowRect(child, &whole);
  GetClientRect(child, &client);
  return (whole.bottom - whole.top) - client.bottom;
}

void SetWholeRect(HWND child, const RECT& rect) {
  MoveWindow(child, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// These are the three items ShowMaximizedChildButtons adds to the frame's menu bar, and this test
// finds them again so they can be removed.
bool IsBoxCommand(UINT id) { return id == SC_MINIMIZE || id == SC_RESTORE || id == SC_CLOSE; }

}  // namespace

// Keeps the stored style and, once the window exists, the live style in step, clearing both size
// bits before adding the new one, so a state of 0 means restored. WM_NCPAINT with wParam 1 redraws
// the whole frame so the caption shows the new state.
void TMDIChild::SetSizeState(DWORD state) {
  Attr.Style = (Attr.Style & ~(WS_MAXIMIZE | WS_MINIMIZE)) | state;
  if (!GetHandle()) return;
  const auto style = static_cast<DWORD>(GetWindowLongPtr(GetHandle(), GWL_STYLE));
  SetWindowLongPtr(GetHandle(), GWL_STYLE, static_cast<LONG_PTR>((style & ~(WS_MAXIMIZE | WS_MINIMIZE)) | state));
  SendMessage(WM_NCPAINT, 1, 0);
}

// Starts from a minimum of zero width and the caption's height, so a child can shrink to its
// caption, and a maximum of 32767 each way. The child's own WM_GETMINMAXINFO handling may then
// change these before they are used.
MINMAXINFO TMDIChild::GetMinMaxInfo() {
  constexpr LONG kLargest = 32767;
  MINMAXINFO info{};
  info.ptMinTrackSize = POINT{0, GetHandle() ? CaptionOf(GetHandle()) : 0};
  info.ptMaxTrackSize = POINT{kLargest, kLargest};
  HandleMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

// sizing_ holds the hit-test code of the grabbed edge or corner, and dragFrom_ holds the cursor
// position the last move counted from. Only the difference between cursor and dragFrom_ is used.
void TMDIChild::DragBorder(POINT cursor) {
  const int dx = cursor.x - dragFrom_.x, dy = cursor.y - dragFrom_.y;
  const MINMAXINFO info = GetMinMaxInfo();
  const RECT from = WholeRect(GetHandle(), mdiClient_->GetHandle());
  RECT to = from;
  const bool left = sizing_ == HTLEFT || sizing_ == HTTOPLEFT || sizing_ == HTBOTTOMLEFT;
  const bool right = sizing_ == HTRIGHT || sizing_ == HTTOPRIGHT || sizing_ == HTBOTTOMRIGHT;
  const bool top = sizing_ == HTTOP || sizing_ == HTTOPLEFT || sizing_ == HTTOPRIGHT;
  const bool bottom = sizing_ == HTBOTTOM || sizing_ == HTBOTTOMLEFT || sizing_ == HTBOTTOMRIGHT;
  // The moving edge stops where the size reaches a limit; the other stays.
  auto fit = [](LONG& moving, LONG fixed, int delta, LONG least, LONG most, int sign) {
    // sign turns the moving edge's distance from the fixed edge into a positive size. For a left
    // edge at 100 with the right at 300, a dx of -20 gives -(80-300) = 220. Clamping at the
    // minimum stops the edge crossing over, and max(least, most) keeps clamp's range valid if the
    // reported maximum is below the minimum.
    const LONG size = std::clamp<LONG>(sign * (moving + delta - fixed), least, std::max(least, most));
    moving = fixed + sign * size;
  };
  if (left) fit(to.left, from.right, dx, info.ptMinTrackSize.x, info.ptMaxTrackSize.x, -1);
  if (right) fit(to.right, from.left, dx, info.ptMinTrackSize.x, info.ptMaxTrackSize.x, 1);
  if (top) fit(to.top, from.bottom, dy, info.ptMinTrackSize.y, info.ptMaxTrackSize.y, -1);
  if (bottom) fit(to.bottom, from.top, dy, info.ptMinTrackSize.y, info.ptMaxTrackSize.y, 1);
  // The cursor's next move counts from where the edges went.
  dragFrom_.x += (left ? to.left - from.left : right ? to.right - from.right : 0);
  // A clamped edge moves less than the cursor, so dragFrom_ advances only by the edge's real move.
  // The cursor must come back past the limit before the edge follows it again.
  dragFrom_.y += (top ? to.top - from.top : bottom ? to.bottom - from.bottom : 0);
  SetWholeRect(GetHandle(), to);
}

LRESULT TMDIChild::EvSysCommand(WPARAM command, LPARAM) {
  // The low four bits of a system command are masked off before comparing. Every other command,
  // SC_CLOSE included, goes to default processing.
  switch (command & 0xFFF0) {
    case SC_MINIMIZE: mdiClient_->MinimizeChild(*this); return 0;
    case SC_MAXIMIZE: mdiClient_->MaximizeChild(*this); return 0;
    case SC_RESTORE: mdiClient_->RestoreChild(*this); return 0;
    default: return DefaultProcessing();
  }
}

// The normal rectangle is saved only when leaving the restored state. Coming from an icon, the one
// saved on minimising is kept, so restoring returns to the size the child had before both.
void TMDIClient::MaximizeChild(TMDIChild& child) {
  if (!child.GetHandle() || child.IsMaximized()) return;
  if (!child.IsMinimized()) {
    child.normal_ = WholeRect(child.GetHandle(), GetHandle());
    child.hasNormal_ = true;
  }
  child.SetSizeState(WS_MAXIMIZE);
  FillWith(child);
  // Only an already active child needs the title and window menu refreshed here directly, since no
  // activation change follows.
  if (GetActiveMDIChild() != &child) {
    ActivateChild(&child);
  } else {
    UpdateFrameTitle();
    RefreshWindowMenu();
  }
}

void TMDIClient::FillWith(TMDIChild& child) {
  if (!GetHandle() || !child.GetHandle()) return;
  RECT area;
  GetClientRect(GetHandle(), &area);
  const int caption = CaptionOf(child.GetHandle());
  // The child is placed one caption height above the client's top and made that much taller. Its
  // caption is hidden and its client area covers the whole MDI client.
  MoveWindow(child.GetHandle(), 0, -caption, area.right, area.bottom + caption, TRUE);
}

void TMDIClient::RestoreChild(TMDIChild& child) {
  // Only a maximised or minimised child is restored. Without a saved rectangle, the child keeps
  // its current one.
  if (!child.GetHandle() || (!child.IsMaximized() && !child.IsMinimized())) return;
  const bool wasIcon = child.IsMinimized();
  child.SetSizeState(0);
  if (child.hasNormal_) SetWholeRect(child.GetHandle(), child.normal_);
  // Leaving the row of icons leaves a gap, so the remaining icons are laid out again.
  if (wasIcon) ArrangeIcons();
  UpdateFrameTitle();
  RefreshWindowMenu();
}

void TMDIClient::MinimizeChild(TMDIChild& child) {
  if (!child.GetHandle() || child.IsMinimized()) return;
  if (!child.IsMaximized()) {
    child.normal_ = WholeRect(child.GetHandle(), GetHandle());
    child.hasNormal_ = true;
  }
  child.SetSizeState(WS_MINIMIZE);
  ArrangeIcons();
  // The next child that is not an icon becomes the active one.
  if (GetActiveMDIChild() == &child) {
    // order_ is searched, not opened_, and its first child that is not an icon is chosen. If every
    // child is an icon, the active one stays active.
    for (TMDIChild* next : order_) {
      if (!next->IsMinimized()) {
        ActivateChild(next);
        break;
      }
    }
  }
  UpdateFrameTitle();
  RefreshWindowMenu();
}

void TMDIClient::ArrangeIcons() {
  RECT area;
  GetClientRect(GetHandle(), &area);
  // Icons fill rows from the bottom-left, with at least one per row even when the client is
  // narrower than an icon. With a 500-pixel client, 3 fit, so the fourth icon starts a second row
  // one caption height higher.
  const int perRow = std::max<int>(area.right / kIconWidth, 1);
  int index = 0;
  for (TMDIChild* child : opened_) {
    // Only minimised children with a window take a slot, in opened_ order, so the positions have
    // no gaps.
    if (!child->IsMinimized() || !child->GetHandle()) continue;
    const int caption = CaptionOf(child->GetHandle());
    const int left = (index % perRow) * kIconWidth;
    const int bottom = area.bottom - (index / perRow) * caption;
    MoveWindow(child->GetHandle(), left, bottom - caption, kIconWidth, caption, TRUE);
    ++index;
  }
}

LRESULT TMDIClient::EvMDIMaximize(WPARAM child, LPARAM) {
  if (TMDIChild* target = ChildOf(child)) MaximizeChild(*target);
  return 0;
}

LRESULT TMDIClient::EvMDIRestore(WPARAM child, LPARAM) {
  if (TMDIChild* target = ChildOf(child)) RestoreChild(*target);
  return 0;
}

LRESULT TMDIClient::EvMDIIconArrange(WPARAM, LPARAM) {
  ArrangeIcons();
  return 0;
}

void TMDIClient::CmMinimizeChild() {
  if (TMDIChild* active = GetActiveMDIChild()) MinimizeChild(*active);
}

void TMDIClient::CmRestoreChild() {
  if (TMDIChild* active = GetActiveMDIChild()) RestoreChild(*active);
}

// Maps a window handle carried in a message's wParam to its child object. A handle that is no
// known child gives null, which the message handlers ignore.
TMDIChild* TMDIClient::ChildOf(WPARAM hwnd) const {
  for (TMDIChild* child : order_) {
    if (child->GetHandle() == reinterpret_cast<HWND>(hwnd)) return child;
  }
  return nullptr;
}

void TMDIClient::ShowMaximizedChildButtons() {
  TWindow* frame = GetParent();
  HMENU bar = frame && frame->GetHandle() ? GetMenu(frame->GetHandle()) : nullptr;
  if (!bar) return;
  // Goes from the end down so deleting by position does not shift items not yet visited. Items
  // with a submenu are left alone, and the boxes are never added twice.
  for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i) {
    if (!GetSubMenu(bar, i) && IsBoxCommand(GetMenuItemID(bar, i))) DeleteMenu(bar, static_cast<UINT>(i), MF_BYPOSITION);
  }
  TMDIChild* active = GetActiveMDIChild();
  // The boxes are shown only while the active child is maximised.
  if (!active || !active->IsMaximized()) return;
  // At the bar's right end, as the child's own caption would show them.
  AppendMenu(bar, MF_STRING, SC_MINIMIZE, "\b_");
  AppendMenu(bar, MF_STRING, SC_RESTORE, "\b=");
  AppendMenu(bar, MF_STRING, SC_CLOSE, "\b×");
}

}  // namespace owl

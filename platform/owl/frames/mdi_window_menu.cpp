// The window menu of an MDI frame: below the window commands, the open
// children with their numbers, the active one checked.
#include <algorithm>
#include <string>

#include "platform/owl/frames/mdi.h"

namespace owl {
namespace {

bool IsListId(UINT id) { return id >= IDW_FIRSTMDICHILD && id < IDW_FIRSTMDICHILD + kMaxListedMDIChildren; }

bool HoldsWindowCommands(HMENU popup) {
  for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id == CM_CASCADECHILDREN || id == CM_TILECHILDREN || id == CM_TILECHILDRENHORIZ || id == CM_ARRANGEICONS) {
      return true;
    }
  }
  return false;
}

}  // namespace

HMENU TMDIClient::GetWindowMenu() const {
  TWindow* frame = GetParent();
  HMENU bar = frame && frame->GetHandle() ? GetMenu(frame->GetHandle()) : nullptr;
  if (!bar) return nullptr;
  // The window menu is usually the last but one; look from the right.
  for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i) {
    HMENU popup = GetSubMenu(bar, i);
    if (popup && HoldsWindowCommands(popup)) return popup;
  }
  return nullptr;
}

void TMDIClient::RefreshWindowMenu() {
  ShowMaximizedChildButtons();
  HMENU menu = GetWindowMenu();
  if (!menu) {
    if (GetParent() && GetParent()->GetHandle()) DrawMenuBar(GetParent()->GetHandle());
    return;
  }
  // Take the previous list away, with the separator that led it.
  int first = -1;
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    if (IsListId(GetMenuItemID(menu, i))) {
      DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
      first = i;
    }
  }
  if (first > 0 && first == GetMenuItemCount(menu) && (GetMenuState(menu, static_cast<UINT>(first - 1), MF_BYPOSITION) & MF_SEPARATOR)) {
    DeleteMenu(menu, static_cast<UINT>(first - 1), MF_BYPOSITION);
  }
  const int count = std::min(static_cast<int>(opened_.size()), kMaxListedMDIChildren);
  if (count > 0) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  TMDIChild* active = GetActiveMDIChild();
  for (int i = 0; i < count; ++i) {
    TMDIChild* child = opened_[static_cast<size_t>(i)];
    char title[256] = {};
    if (child->GetHandle()) GetWindowText(child->GetHandle(), title, sizeof title);
    const std::string label = "&" + std::to_string(i + 1) + " " + title;
    AppendMenu(menu, MF_STRING | (child == active ? MF_CHECKED : MF_UNCHECKED), IDW_FIRSTMDICHILD + static_cast<UINT>(i),
               label.c_str());
  }
  if (GetParent() && GetParent()->GetHandle()) DrawMenuBar(GetParent()->GetHandle());
}

TMDIChild* TMDIClient::ListedChild(UINT id) const {
  if (!IsListId(id)) return nullptr;
  const size_t index = id - IDW_FIRSTMDICHILD;
  return index < opened_.size() ? opened_[index] : nullptr;
}

bool TMDIClient::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  if (TMDIChild* child = ListedChild(id)) {
    ActivateChild(child);
    return true;
  }
  return TWindow::EvCommand(id, hWndCtl, notifyCode);
}

void TMDIClient::EvCommandEnable(TCommandEnabler& enabler) {
  if (TMDIChild* child = ListedChild(enabler.GetId())) {
    enabler.Enable(true);
    enabler.SetCheck(child == GetActiveMDIChild() ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
    return;
  }
  TWindow::EvCommandEnable(enabler);
}

}  // namespace owl

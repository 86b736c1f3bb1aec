// The window menu of an MDI frame: below the window commands, the open
// children with their numbers, the active one checked.
#include <algorithm>
#include <string>

#include "platform/owl/frames/mdi.h"

namespace owl {
namespace {

// The numbered items' ids run from IDW_FIRSTMDICHILD for kMaxListedMDIChildren ids. IsListItem
// also counts the item that opens the full list.
bool IsListId(UINT id) { return id >= IDW_FIRSTMDICHILD && id < IDW_FIRSTMDICHILD + kMaxListedMDIChildren; }
bool IsListItem(UINT id) { return IsListId(id) || id == IDW_MOREWINDOWS; }

// The window menu is recognised by holding one of the arrange commands; CM_CLOSECHILDREN alone
// does not count.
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

// Rebuilds the list at the end of the window menu. Old entries are removed, then up to
// kMaxListedMDIChildren numbered items are appended with the active one checked, plus a
// more-windows item when some children are left out. The bar is redrawn even without a window
// menu, because the maximised child's boxes may have changed.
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
    if (IsListItem(GetMenuItemID(menu, i))) {
      DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
      first = i;
    }
  }
  // Deleting by descending position leaves first at the lowest removed slot. The separator goes
  // only when the list was at the menu's end, so a separator between other items stays.
  if (first > 0 && first == GetMenuItemCount(menu) && (GetMenuState(menu, static_cast<UINT>(first - 1), MF_BYPOSITION) & MF_SEPARATOR)) {
    DeleteMenu(menu, static_cast<UINT>(first - 1), MF_BYPOSITION);
  }
  const std::vector<TMDIChild*> listed = ListedChildren();
  const int count = static_cast<int>(listed.size());
  if (count > 0) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  TMDIChild* active = GetActiveMDIChild();
  for (int i = 0; i < count; ++i) {
    TMDIChild* child = listed[static_cast<size_t>(i)];
    char title[256] = {};
    if (child->GetHandle()) GetWindowText(child->GetHandle(), title, sizeof title);
    // Numbers start at 1 and carry an ampersand, so keys 1 to 9 pick the child. For the third
    // child titled Notes, the label reads &3 Notes.
    const std::string label = "&" + std::to_string(i + 1) + " " + title;
    AppendMenu(menu, MF_STRING | (child == active ? MF_CHECKED : MF_UNCHECKED), IDW_FIRSTMDICHILD + static_cast<UINT>(i),
               label.c_str());
  }
  if (opened_.size() > listed.size()) AppendMenu(menu, MF_STRING, IDW_MOREWINDOWS, "&Več oken...");
  if (GetParent() && GetParent()->GetHandle()) DrawMenuBar(GetParent()->GetHandle());
}

// Takes the first kMaxListedMDIChildren children in opened_ order, and an active child further on
// takes the last slot, so the active one is always listed. With 12 children and the 11th active,
// slots 1 to 8 hold the first eight and slot 9 the 11th.
std::vector<TMDIChild*> TMDIClient::ListedChildren() const {
  const size_t count = std::min(opened_.size(), static_cast<size_t>(kMaxListedMDIChildren));
  std::vector<TMDIChild*> listed(opened_.begin(), opened_.begin() + static_cast<std::ptrdiff_t>(count));
  TMDIChild* active = GetActiveMDIChild();
  if (active && !listed.empty() && std::find(listed.begin(), listed.end(), active) == listed.end()) listed.back() = active;
  return listed;
}

// The list is rebuilt each time, so an id maps to the child the menu shows as long as opened_ and
// the active child have not changed since the last refresh.
TMDIChild* TMDIClient::ListedChild(UINT id) const {
  if (!IsListId(id)) return nullptr;
  const size_t index = id - IDW_FIRSTMDICHILD;
  const std::vector<TMDIChild*> listed = ListedChildren();
  return index < listed.size() ? listed[index] : nullptr;
}

bool TMDIClient::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  if (TMDIChild* child = ListedChild(id)) {
    ActivateChild(child);
    return true;
  }
  // The more-windows id is handled only while there are more children than the menu can number.
  if (id == IDW_MOREWINDOWS && opened_.size() > static_cast<size_t>(kMaxListedMDIChildren)) {
    ChooseFromAllChildren();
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
  if (enabler.GetId() == IDW_MOREWINDOWS) {
    enabler.Enable(opened_.size() > static_cast<size_t>(kMaxListedMDIChildren));
    return;
  }
  TWindow::EvCommandEnable(enabler);
}

}  // namespace owl

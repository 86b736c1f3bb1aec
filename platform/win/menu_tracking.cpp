// The menu bar's part in Win32 terms: the messages a window sees while the
// user opens its menus, moves over the items and chooses one.
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

namespace platform {

void OpenMenuPopup(HWND hwnd, HMENU popup, int position, bool first) {
  if (first) SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(hwnd)), 0);
  SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(static_cast<WORD>(position), 0));
}

void HighlightMenuItem(HWND hwnd, HMENU handle, int position) {
  Menu* menu = MenuFromHandle(handle);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return;
  const MenuItem& item = menu->items[static_cast<size_t>(position)];
  // A pop-up item is named by its position, any other by its id.
  const WORD idOrPosition = static_cast<WORD>(item.popup ? static_cast<UINT>(position) : item.id);
  const WORD flags = static_cast<WORD>(item.flags & 0xFFFF);
  SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(idOrPosition, flags), reinterpret_cast<LPARAM>(handle));
  SendMessage(hwnd, WM_ENTERIDLE, MSGF_MENU, 0);
}

void CloseMenu(HWND hwnd) { SendMessage(hwnd, WM_MENUSELECT, MAKEWPARAM(0, kMenuClosedFlags), 0); }

bool ChooseMenuItem(HWND hwnd, HMENU handle, int position) {
  Menu* menu = MenuFromHandle(handle);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return false;
  const MenuItem& item = menu->items[static_cast<size_t>(position)];
  if (item.popup || (item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED))) return false;
  const UINT id = item.id;
  CloseMenu(hwnd);
  return PostMessage(hwnd, WM_COMMAND, id, 0) != FALSE;
}

bool IsMenuCommandBlocked(HWND hwnd, UINT id) {
  HWND owner = hwnd;
  while (owner && !GetMenu(owner)) owner = GetParent(owner);
  if (!owner) return false;
  Menu* bar = MenuFromHandle(GetMenu(owner));
  // The pop-up that holds the item is opened in spirit: its owner sets the
  // states of its items first, as Win32 does before an accelerator's command.
  for (size_t i = 0; i < bar->items.size(); ++i) {
    Menu* popup = bar->items[i].popup.get();
    if (!popup || !FindMenuCommand(*popup, id).menu) continue;
    OpenMenuPopup(owner, HandleOf(popup), static_cast<int>(i), true);
    break;
  }
  if (!IsWindow(owner) || !GetMenu(owner)) return false;
  MenuItemPlace place = FindMenuCommand(*MenuFromHandle(GetMenu(owner)), id);
  if (!place.menu) return false;
  return (place.menu->items[static_cast<size_t>(place.position)].flags & (MF_GRAYED | MF_DISABLED)) != 0;
}

}  // namespace platform

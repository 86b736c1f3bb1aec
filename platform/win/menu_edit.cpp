// Building and changing menus.
#include <algorithm>

#include "platform/win/charcase.h"
#include "platform/win/menu.h"
#include "platform/win/mnemonic.h"

namespace platform {

// The inverse of MenuFromHandle, since a handle and its Menu pointer are the same value.
HMENU HandleOf(Menu* menu) { return reinterpret_cast<HMENU>(menu); }

// A deep copy: each pop-up goes through CopyMenu in turn, so the copy shares no Menu with the
// original.
MenuItem CopyMenuItem(const MenuItem& item) {
  MenuItem copy;
  copy.flags = item.flags;
  copy.id = item.id;
  copy.text = item.text;
  if (item.popup) copy.popup = CopyMenu(*item.popup);
  return copy;
}

std::unique_ptr<Menu> CopyMenu(const Menu& menu) {
  auto copy = std::make_unique<Menu>();
  for (const MenuItem& item : menu.items) copy->items.push_back(CopyMenuItem(item));
  return copy;
}

// Searches depth first in item order, so a pop-up is searched before the items after it and the
// first match in that order wins. Separators and pop-up items are never matched by id.
MenuItemPlace FindMenuCommand(Menu& menu, UINT id) {
  for (size_t i = 0; i < menu.items.size(); ++i) {
    MenuItem& item = menu.items[i];
    if (item.popup) {
      MenuItemPlace found = FindMenuCommand(*item.popup, id);
      if (found.menu) return found;
    } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
      return MenuItemPlace{&menu, static_cast<int>(i)};
    }
  }
  return {};
}

// The typed character is lowered in CP1250, as MnemonicOf lowers the label's. A character whose
// lower form is 0 matches nothing.
int FindMenuMnemonic(const Menu& menu, char typed) {
  const char key = cp1250::ToLower(typed);
  if (!key) return -1;
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItem& item = menu.items[i];
    if (item.flags & MF_SEPARATOR) continue;
    // A bar title that starts with a backspace stands at the bar's right end.
    const bool right = !item.text.empty() && item.text.front() == '\b';
    // Without stripping, the label of "\b&Help" would be empty, since MenuItemLabel cuts at the
    // first backspace. Stripped, "&Help" gives 'h'.
    if (MnemonicOf(MenuItemLabel(right ? item.text.substr(1) : item.text)) == key) return static_cast<int>(i);
  }
  return -1;
}

// With no backspace, find gives npos and the whole text is the label. "&Open\bCtrl+O" gives
// "&Open" here and "Ctrl+O" from MenuItemShortcut.
std::string MenuItemLabel(const std::string& text) { return text.substr(0, text.find('\b')); }

std::string MenuItemShortcut(const std::string& text) {
  const size_t tab = text.find('\b');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

}  // namespace platform

namespace {

using platform::Menu;
using platform::MenuItem;

// Where an item given by command or position lies, for removal.
platform::MenuItemPlace PlaceOf(HMENU handle, UINT item, UINT flags) {
  // By command the place may lie in a pop-up deep in the tree, so callers edit place.menu, which
  // need not be the handle's menu.
  Menu* menu = platform::MenuFromHandle(handle);
  if (!menu) return {};
  if (flags & MF_BYPOSITION) {
    return item < menu->items.size() ? platform::MenuItemPlace{menu, static_cast<int>(item)} : platform::MenuItemPlace{};
  }
  return platform::FindMenuCommand(*menu, item);
}

// The state bits an item keeps. MakeItem drops MF_BYPOSITION and any other bits of a call's flags
// outside these, MF_POPUP and MF_SEPARATOR.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP;

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuItem item;
  item.flags = flags & (kStateFlags | MF_POPUP | MF_SEPARATOR);
  if (flags & MF_POPUP) {
    // The new item takes ownership of the pop-up given by handle, and frees it when the item goes.
    item.popup.reset(platform::MenuFromHandle(reinterpret_cast<HMENU>(idOrPopup)));
  } else {
    item.id = static_cast<UINT>(idOrPopup);
  }
  // A separator keeps no text even when one is passed, and a null text leaves the text empty.
  if (text && !(flags & MF_SEPARATOR)) item.text = text;
  return item;
}

}  // namespace

HMENU CreateMenu() { return platform::HandleOf(new Menu); }
HMENU CreatePopupMenu() { return platform::HandleOf(new Menu); }

BOOL AppendMenu(HMENU handle, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  Menu* menu = platform::MenuFromHandle(handle);
  // A pop-up item needs a pop-up handle; a zero one is refused before anything is built.
  if (!menu || ((flags & MF_POPUP) && !idOrPopup)) return FALSE;
  menu->items.push_back(MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenu(HMENU handle, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  Menu* menu = platform::MenuFromHandle(handle);
  if (!menu || ((flags & MF_POPUP) && !idOrPopup)) return FALSE;
  platform::MenuItemPlace place = PlaceOf(handle, position, flags);
  // By position, a position past the end appends, as in Win32.
  if (!place.menu) {
    if (!(flags & MF_BYPOSITION)) return FALSE;
    place = {menu, static_cast<int>(menu->items.size())};
  }
  // Inserts before the found item. By command, that is in whichever menu holds the command, which
  // may be a pop-up.
  place.menu->items.insert(place.menu->items.begin() + place.position, MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL ModifyMenu(HMENU handle, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  MenuItem* item = platform::FindMenuItem(handle, position, flags);
  if (!item || ((flags & MF_POPUP) && !idOrPopup)) return FALSE;
  // MakeItem adopts the pop-up handle at once. When that is the item's current pop-up, two
  // unique_ptrs hold it until the release below.
  MenuItem replaced = MakeItem(flags, idOrPopup, text);
  // The old pop-up is freed unless it is given again.
  if (item->popup && replaced.popup.get() == item->popup.get()) (void)item->popup.release();
  *item = std::move(replaced);
  return TRUE;
}

BOOL RemoveMenu(HMENU handle, UINT position, UINT flags) {
  platform::MenuItemPlace place = PlaceOf(handle, position, flags);
  if (!place.menu) return FALSE;
  auto it = place.menu->items.begin() + place.position;
  (void)it->popup.release();
  // The pop-up was released above, so erasing leaves it alive for the caller.
  place.menu->items.erase(it);
  return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) {
  platform::MenuItemPlace place = PlaceOf(handle, position, flags);
  if (!place.menu) return FALSE;
  // Erasing destroys the item's unique_ptr, which frees its pop-up and everything under it.
  place.menu->items.erase(place.menu->items.begin() + place.position);
  return TRUE;
}

UINT EnableMenuItem(HMENU handle, UINT item, UINT enable) {
  // The enable argument also chooses between command and position through its MF_BYPOSITION bit.
  MenuItem* found = platform::FindMenuItem(handle, item, enable);
  if (!found) return static_cast<UINT>(-1);
  const UINT previous = found->flags & (MF_GRAYED | MF_DISABLED);
  // Only the grey and disabled bits change. For an item with MF_GRAYED | MF_CHECKED and enable
  // MF_ENABLED (0), the flags become MF_CHECKED and MF_GRAYED (1) is returned.
  found->flags = (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

DWORD CheckMenuItem(HMENU handle, UINT item, UINT check) {
  MenuItem* found = platform::FindMenuItem(handle, item, check);
  if (!found) return static_cast<DWORD>(-1);
  const DWORD previous = found->flags & MF_CHECKED;
  // Only MF_CHECKED changes, and the check argument doubles as the lookup flags.
  found->flags = (found->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

#pragma once
// Menus: trees of items, loaded from menu templates of a module.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/win/windef.h"

// Item flags, as the menu templates store them and the menu calls report them.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_HELP = 0x4000;

// A menu template by name or MAKEINTRESOURCE id; null when the module lacks
// it or it is damaged. The caller owns the menu until DestroyMenu.
HMENU LoadMenu(HINSTANCE module, LPCSTR name);
// Frees a menu and its pop-ups.
BOOL DestroyMenu(HMENU menu);

int GetMenuItemCount(HMENU menu);
// The command id at a position; (UINT)-1 for a pop-up or a position out of
// range, 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
// The pop-up at a position; null when that item is no pop-up.
HMENU GetSubMenu(HMENU menu, int position);
// The item's text (CP1250) with its mnemonics and its shortcut label after
// the backspace character; item chosen by command (searched through the
// pop-ups) or by position. Returns the number of characters copied; with a
// null buffer, the text's length.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// The item's flags (MF_POPUP, MF_SEPARATOR, MF_GRAYED ...); (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

namespace platform {

struct Menu;

struct MenuItem {
  UINT flags = 0;  // MF_ flags; MF_POPUP for a pop-up, MF_SEPARATOR for a separator
  UINT id = 0;
  std::string text;  // CP1250
  std::unique_ptr<Menu> popup;
};

struct Menu {
  std::vector<MenuItem> items;
};

// Reads a standard menu template; null when it is damaged or of another kind.
std::unique_ptr<Menu> ParseMenuTemplate(std::span<const unsigned char> bytes);

Menu* MenuFromHandle(HMENU menu);

}  // namespace platform

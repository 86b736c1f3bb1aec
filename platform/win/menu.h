#pragma once
// Menus: trees of items, loaded from menu templates of a module.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/win/windef.h"

// Item flags, as the menu templates store them and the menu calls report them.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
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

// Menu messages sent to the window that owns a menu bar.
constexpr UINT WM_INITMENU = 0x0116;       // wParam: the menu bar, before it opens
constexpr UINT WM_INITMENUPOPUP = 0x0117;  // wParam: the pop-up, lParam: its position
constexpr UINT WM_MENUSELECT = 0x011F;     // wParam: MAKEWPARAM(id or position, flags), lParam: the menu
constexpr UINT WM_ENTERIDLE = 0x0121;      // wParam: MSGF_MENU while a menu is open
constexpr WPARAM MSGF_MENU = 2;
// WM_MENUSELECT with these flags and no menu: the menu closed.
constexpr WORD kMenuClosedFlags = 0xFFFF;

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

// Building and changing menus. Items are chosen by command (searched
// through the pop-ups) or by position; text is CP1250, with the shortcut
// label after a backspace character. A pop-up appended or inserted with
// MF_POPUP (idOrPopup its handle) belongs to the menu from then on.
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
// RemoveMenu leaves a pop-up item's pop-up to the caller; DeleteMenu frees it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Return the item's previous MF_GRAYED | MF_DISABLED or MF_CHECKED state,
// (UINT)-1 when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);

// The menu bar of a top-level window. The window owns its menu: a menu
// replaced by SetMenu goes back to the caller, the menu of a destroyed
// window is freed with it. DrawMenuBar shows changes made to the items.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);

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
HMENU HandleOf(Menu* menu);
std::unique_ptr<Menu> CopyMenu(const Menu& menu);
MenuItem CopyMenuItem(const MenuItem& item);

// Where a command's item lies: its menu and its position there.
struct MenuItemPlace {
  Menu* menu = nullptr;
  int position = -1;
};
MenuItemPlace FindMenuCommand(Menu& menu, UINT id);
// An item by command (MF_BYCOMMAND) or position (MF_BYPOSITION); null when absent.
MenuItem* FindMenuItem(HMENU menu, UINT item, UINT flags);

// The position of the menu's first item whose mnemonic is the typed
// character, without regard to case; -1 when none has it.
int FindMenuMnemonic(const Menu& menu, char typed);

// The label of an item before its backspace, and the shortcut label after
// it (shown right-aligned).
std::string MenuItemLabel(const std::string& text);
std::string MenuItemShortcut(const std::string& text);

// What the menu bar does for the user, in Win32 terms; the toolkit's menu
// bar and tests call these. Opening a pop-up of the window's menu sends
// WM_INITMENUPOPUP (the first one of a bar also WM_INITMENU), so that the
// frame sets its items' states; highlighting sends WM_MENUSELECT, then
// WM_ENTERIDLE; closing sends WM_MENUSELECT with kMenuClosedFlags; choosing
// an enabled item posts WM_COMMAND with its id.
void OpenMenuPopup(HWND hwnd, HMENU popup, int position, bool first);
void HighlightMenuItem(HWND hwnd, HMENU menu, int position);
void CloseMenu(HWND hwnd);
bool ChooseMenuItem(HWND hwnd, HMENU menu, int position);

// True when the command has an item in the menu bar of the window or of
// its nearest ancestor with one, and that item is greyed or disabled once
// its pop-up has been asked to update (as opening it would).
bool IsMenuCommandBlocked(HWND hwnd, UINT id);

}  // namespace platform

/*
 * Turns menu templates from a module's resources into trees of Menu objects and answers the
 * read-only menu queries on them. A handle is the Menu pointer itself, so LoadMenu hands out the
 * parsed tree's root and DestroyMenu deletes it, each pop-up freed through the unique_ptr of the
 * item holding it. Lookups by command or by position go through FindMenuItem, which the editing
 * calls share.
 */
#include "platform/win/menu.h"

#include <algorithm>
#include <cstring>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "platform/win/resource_reader.h"
#include "platform/win/resources.h"

namespace platform {
namespace {

constexpr WORD kEndOfLevel = 0x0080;  // the last item of its pop-up
// Menus nest a few levels; a template nesting deeper is damaged.
constexpr int kMaxDepth = 16;

// Reads the items of one level up to the one whose flags carry kEndOfLevel. A pop-up item has no
// id word, and its own items follow it at once; they are read by recursion before the next item of
// this level. Returns false on a read cut short or on nesting past kMaxDepth.
bool ParseItems(ByteReader& reader, Menu& menu, int depth) {
  if (depth > kMaxDepth) return false;
  for (;;) {
    const WORD flags = reader.Word();
    MenuItem item;
    // The end marker belongs to the template only, so GetMenuState never reports it.
    item.flags = flags & ~kEndOfLevel;
    if (!(flags & MF_POPUP)) item.id = reader.Word();
    item.text = cp1250::FromUtf16(reader.Text());
    // Checked after the text, so a template cut short anywhere within the item fails here.
    if (!reader.ok()) return false;
    if (flags & MF_POPUP) {
      item.popup = std::make_unique<Menu>();
      if (!ParseItems(reader, *item.popup, depth + 1)) return false;
    } else if (item.id == 0 && item.text.empty()) {
      // The resource compiler writes a separator as an empty item.
      item.flags |= MF_SEPARATOR;
    }
    menu.items.push_back(std::move(item));
    if (flags & kEndOfLevel) return true;
  }
}

}  // namespace

MenuItem* FindMenuItem(HMENU handle, UINT item, UINT flags) {
  Menu* menu = MenuFromHandle(handle);
  if (!menu) return nullptr;
  // By position only this menu's own items count. By command the whole tree is searched.
  if (flags & MF_BYPOSITION) return item < menu->items.size() ? &menu->items[item] : nullptr;
  MenuItemPlace place = FindMenuCommand(*menu, item);
  return place.menu ? &place.menu->items[static_cast<size_t>(place.position)] : nullptr;
}

std::unique_ptr<Menu> ParseMenuTemplate(std::span<const unsigned char> bytes) {
  ByteReader reader(bytes);
  const WORD version = reader.Word();
  const WORD headerSize = reader.Word();
  // Only version 0 templates are read. The header size word gives the bytes to skip before the
  // first item.
  if (!reader.ok() || version != 0) return nullptr;
  reader.Skip(headerSize);
  auto menu = std::make_unique<Menu>();
  if (!ParseItems(reader, *menu, 0)) return nullptr;
  return menu;
}

Menu* MenuFromHandle(HMENU menu) { return reinterpret_cast<Menu*>(menu); }

}  // namespace platform

HMENU LoadMenu(HINSTANCE module, LPCSTR name) {
  HRSRC resource = FindResource(module, name, RT_MENU);
  if (!resource) return nullptr;
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, resource)));
  std::unique_ptr<platform::Menu> menu =
      platform::ParseMenuTemplate(std::span(data, SizeofResource(module, resource)));
  // The caller owns the tree from here on, until DestroyMenu.
  return reinterpret_cast<HMENU>(menu.release());
}

BOOL DestroyMenu(HMENU menu) {
  if (!menu) return FALSE;
  delete platform::MenuFromHandle(menu);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  const platform::Menu* m = platform::MenuFromHandle(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  // Negative positions are turned away before they become UINT.
  const platform::MenuItem* item = position < 0 ? nullptr : platform::FindMenuItem(menu, position, MF_BYPOSITION);
  if (!item || item->popup) return static_cast<UINT>(-1);
  return (item->flags & MF_SEPARATOR) ? 0 : item->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  const platform::MenuItem* item = position < 0 ? nullptr : platform::FindMenuItem(menu, position, MF_BYPOSITION);
  return item && item->popup ? reinterpret_cast<HMENU>(item->popup.get()) : nullptr;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  const platform::MenuItem* found = platform::FindMenuItem(menu, item, flags);
  if (!found) return 0;
  if (!buffer) return static_cast<int>(found->text.size());
  if (size <= 0) return 0;
  // Keeps at most size-1 characters and always terminates. For "&File" with size 3, the buffer
  // gets "&F" and 2 is returned.
  const size_t count = std::min(found->text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, found->text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  const platform::MenuItem* found = platform::FindMenuItem(menu, item, flags);
  return found ? found->flags : static_cast<UINT>(-1);
}

/*
 * Implements the menu wrapper's handle ownership, the descriptor's copying and group-by-group
 * merging of pop-ups, and the enabler that writes command-chain answers onto one menu item by
 * position. A TMenu destroys its handle on destruction or replacement only while it owns it, and
 * Release hands that ownership out. Descriptors copy through MakeMenu, so each one owns a separate
 * menu, and Merge builds a fresh descriptor from copied items.
 */
#include "platform/owl/menu.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace owl {

TMenu::TMenu() : handle_(::CreateMenu()), autoDelete_(true) {}

TMenu::TMenu(HMENU handle, bool autoDelete) : handle_(handle), autoDelete_(autoDelete) {}

TMenu::TMenu(HINSTANCE module, UINT resId) : handle_(::LoadMenu(module, MAKEINTRESOURCE(resId))), autoDelete_(true) {}

TMenu::~TMenu() {
  if (autoDelete_ && handle_) ::DestroyMenu(handle_);
}

void TMenu::Reset(HMENU handle, bool autoDelete) {
  // The old menu is destroyed only when it is owned and differs from the new one, so resetting to
  // the same handle keeps it alive.
  if (autoDelete_ && handle_ && handle_ != handle) ::DestroyMenu(handle_);
  handle_ = handle;
  autoDelete_ = autoDelete;
}

HMENU TMenu::Release() {
  // Clearing ownership first keeps the destructor from destroying the menu the caller now holds.
  autoDelete_ = false;
  return std::exchange(handle_, nullptr);
}

std::string TMenu::GetMenuString(UINT item, UINT flags) const {
  // The first call, with no buffer, only measures. The buffer gets one extra byte for the
  // terminator, and the count from the second call trims it: "Open" measures 4, is read into 5
  // bytes and ends as 4 characters. A failed call yields an empty string.
  const int length = ::GetMenuString(handle_, item, nullptr, 0, flags);
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  text.resize(static_cast<size_t>(::GetMenuString(handle_, item, text.data(), static_cast<int>(text.size()), flags)));
  return text;
}

bool TMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, const char* text) {
  return ::AppendMenu(handle_, flags, idOrPopup, text) != FALSE;
}

bool TMenu::InsertMenu(UINT item, UINT flags, UINT_PTR idOrPopup, const char* text) {
  return ::InsertMenu(handle_, item, flags, idOrPopup, text) != FALSE;
}

bool TMenu::ModifyMenu(UINT item, UINT flags, UINT_PTR idOrPopup, const char* text) {
  return ::ModifyMenu(handle_, item, flags, idOrPopup, text) != FALSE;
}

TPopupMenu::TPopupMenu() : TMenu(::CreatePopupMenu(), true) {}

TMenuDescr::TMenuDescr() = default;

TMenuDescr::TMenuDescr(HINSTANCE module, UINT resId, int fileGroup, int editGroup, int containerGroup,
                       int objectGroup, int windowGroup, int helpGroup)
    : TMenu(module, resId), counts_{fileGroup, editGroup, containerGroup, objectGroup, windowGroup, helpGroup} {}

TMenuDescr::TMenuDescr(HMENU menu, int fileGroup, int editGroup, int containerGroup, int objectGroup,
                       int windowGroup, int helpGroup)
    : TMenu(menu, true), counts_{fileGroup, editGroup, containerGroup, objectGroup, windowGroup, helpGroup} {}

TMenuDescr::TMenuDescr(const TMenuDescr& other) : TMenu(other.MakeMenu(), true), counts_(other.counts_) {}

TMenuDescr& TMenuDescr::operator=(const TMenuDescr& other) {
  if (this != &other) {
    Reset(other.MakeMenu(), true);
    counts_ = other.counts_;
  }
  return *this;
}

HMENU TMenuDescr::MakeMenu() const {
  platform::Menu* menu = platform::MenuFromHandle(GetHandle());
  // A handle with no platform menu behind it yields a new empty menu instead of a copy.
  return platform::HandleOf(menu ? platform::CopyMenu(*menu).release() : new platform::Menu);
}

TMenuDescr TMenuDescr::Merge(const TMenuDescr& other) const {
  TMenuDescr merged;
  platform::Menu& target = *platform::MenuFromHandle(merged.GetHandle());
  // Pop-ups of a group follow each other; a count beyond the menu's items
  // takes what there is.
  auto copyGroup = [&](const TMenuDescr& source, int group) {
    const platform::Menu* menu = platform::MenuFromHandle(source.GetHandle());
    if (!menu) return;
    size_t first = 0;
    // A group starts after all earlier groups of the same source, and negative counts count as
    // zero: with counts {1,2,1,...} the Container group begins at item 3.
    for (int g = 0; g < group; ++g) first += static_cast<size_t>(std::max(source.counts_[static_cast<size_t>(g)], 0));
    const size_t count = static_cast<size_t>(std::max(source.counts_[static_cast<size_t>(group)], 0));
    for (size_t i = first; i < first + count && i < menu->items.size(); ++i) {
      target.items.push_back(platform::CopyMenuItem(menu->items[i]));
    }
    // The requested count is recorded even when the source menu held fewer items.
    merged.counts_[static_cast<size_t>(group)] = static_cast<int>(count);
  };
  for (int group = 0; group < NumGroups; ++group) {
    // The other descriptor supplies a group only when its count there is positive. With this
    // {1,1,0,0,1,1} and other {0,0,1,1,0,0}, File, Edit, Window and Help come from this and
    // Container and Object come from other.
    copyGroup(other.counts_[static_cast<size_t>(group)] > 0 ? other : *this, group);
  }
  return merged;
}

void TMenuItemEnabler::Enable(bool enable) {
  TCommandEnabler::Enable(enable);
  ::EnableMenuItem(menu_, static_cast<UINT>(position_), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
}

void TMenuItemEnabler::SetText(const char* text) {
  TCommandEnabler::SetText(text);
  // ModifyMenu replaces the item's flags, so the grayed, disabled and checked bits are read first
  // and carried over; only the text changes.
  const UINT state = ::GetMenuState(menu_, static_cast<UINT>(position_), MF_BYPOSITION);
  ::ModifyMenu(menu_, static_cast<UINT>(position_), MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
               GetId(), text);
}

void TMenuItemEnabler::SetCheck(int state) {
  TCommandEnabler::SetCheck(state);
  ::CheckMenuItem(menu_, static_cast<UINT>(position_), MF_BYPOSITION | (state == Checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace owl

#pragma once
// TMenu, TPopupMenu and TMenuDescr: menus as objects, and the descriptor
// by which a child window's pop-ups join its frame's menu bar.
//
// A descriptor counts its pop-ups in six groups, in menu order (File,
// Edit, Container, Object, Window, Help). Merging a child's descriptor into
// the frame's takes, group by group, the child's pop-ups when the child
// has any in that group and the frame's otherwise.

#include <array>
#include <string>

#include "platform/owl/command_enabler.h"
#include "platform/win/menu.h"

namespace owl {

class TMenu {
 public:
  // An empty menu bar, owned.
  TMenu();
  // A menu given by handle; deleted with the object when autoDelete.
  explicit TMenu(HMENU handle, bool autoDelete = false);
  // A menu template of a module, owned; IsOK tells whether it was found.
  TMenu(HINSTANCE module, UINT resId);
  virtual ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  HMENU GetHandle() const { return handle_; }
  operator HMENU() const { return handle_; }
  bool IsOK() const { return handle_ != nullptr; }
  // Gives the handle up: the caller owns the menu from now on.
  HMENU Release();

  int GetMenuItemCount() const { return ::GetMenuItemCount(handle_); }
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(handle_, position); }
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(handle_, item, flags); }
  std::string GetMenuString(UINT item, UINT flags) const;
  HMENU GetSubMenu(int position) const { return ::GetSubMenu(handle_, position); }

  bool AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
  bool InsertMenu(UINT item, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
  bool ModifyMenu(UINT item, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
  bool RemoveMenu(UINT item, UINT flags) { return ::RemoveMenu(handle_, item, flags) != FALSE; }
  bool DeleteMenu(UINT item, UINT flags) { return ::DeleteMenu(handle_, item, flags) != FALSE; }
  UINT EnableMenuItem(UINT item, UINT enable) { return ::EnableMenuItem(handle_, item, enable); }
  UINT CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(handle_, item, check); }

 protected:
  void Reset(HMENU handle, bool autoDelete);

 private:
  HMENU handle_ = nullptr;
  bool autoDelete_ = false;
};

class TPopupMenu : public TMenu {
 public:
  TPopupMenu();
};

class TMenuDescr : public TMenu {
 public:
  enum TGroup { FileGroup, EditGroup, ContainerGroup, ObjectGroup, WindowGroup, HelpGroup, NumGroups };

  // No pop-ups.
  TMenuDescr();
  // Menu template resId of module with its pop-ups counted in the groups.
  TMenuDescr(HINSTANCE module, UINT resId, int fileGroup, int editGroup = 0, int containerGroup = 0,
             int objectGroup = 0, int windowGroup = 0, int helpGroup = 0);
  // A menu the descriptor takes over, counted likewise.
  TMenuDescr(HMENU menu, int fileGroup, int editGroup = 0, int containerGroup = 0, int objectGroup = 0,
             int windowGroup = 0, int helpGroup = 0);
  // A copy of the pop-ups and the counts.
  TMenuDescr(const TMenuDescr& other);
  TMenuDescr& operator=(const TMenuDescr& other);

  int GetGroupCount(int group) const { return counts_[static_cast<size_t>(group)]; }
  // This descriptor with other's groups in place of those it fills.
  TMenuDescr Merge(const TMenuDescr& other) const;
  // A new menu bar with a copy of the pop-ups; the caller owns it.
  HMENU MakeMenu() const;

 private:
  std::array<int, NumGroups> counts_{};
};

// Sets the state of one menu item from the answer of the command chain.
class TMenuItemEnabler : public TCommandEnabler {
 public:
  TMenuItemEnabler(HMENU menu, UINT id, HWND receiver, int position)
      : TCommandEnabler(id, receiver), menu_(menu), position_(position) {}

  void Enable(bool enable = true) override;
  void SetText(const char* text) override;
  void SetCheck(int state) override;

 private:
  HMENU menu_;
  int position_;
};

}  // namespace owl

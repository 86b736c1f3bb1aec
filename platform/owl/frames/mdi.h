#pragma once
// Multiple-document windows: TMDIClient fills its frame's client area and
// holds the TMDIChild frames in activation order (the active one first);
// TMDIFrame and TDecoratedMDIFrame are frames whose client is one.
//
// Activation sends WM_MDIACTIVATE first to the child losing activation,
// then to the one gaining it; when the last child goes it hears that no
// child is activated (lParam 0). The active child's menu descriptor is
// merged into the frame's menu.
//
// Ownership: children are owned by the client. A closed child's object is
// deleted on a later message, never inside its own dispatch.

#include <memory>
#include <vector>

#include "platform/owl/frame_window.h"
#include "platform/owl/frames/decorated_frame.h"
#include "platform/owl/frames/mdi_messages.h"

namespace owl {

class TMDIChild;

class TMDIClient : public virtual TWindow {
 public:
  TMDIClient();
  ~TMDIClient() override;

  // Its own class, whose background is the workspace colour
  // (COLOR_APPWORKSPACE) wherever no child covers it.
  const char* GetClassName() override { return "MDICLIENT"; }
  void GetWindowClass(WNDCLASS& wndClass) override;

  TMDIChild* GetActiveMDIChild() const { return order_.empty() ? nullptr : order_.front(); }
  // Children in activation order, the active one first.
  const std::vector<TMDIChild*>& GetChildrenInOrder() const { return order_; }

  void ActivateChild(TMDIChild* child);
  void CascadeChildren();
  void TileChildren();
  // Minimised children are captions in rows from the client's bottom-left
  // corner, in the order they were opened.
  void ArrangeIcons();
  // A maximised child fills the client, its caption out of sight and its
  // boxes on the frame's menu bar; a minimised one is an icon (its caption
  // alone). Restoring brings back the place it had before either.
  void MaximizeChild(TMDIChild& child);
  void MinimizeChild(TMDIChild& child);
  void RestoreChild(TMDIChild& child);
  // Closes every child that agrees; false when one refused.
  bool CloseChildren();

  // The window keys of MDI: Ctrl+F6 activates the next child, Ctrl+F4
  // closes the active one; they come before the frame's accelerators.
  bool PreProcessMsg(MSG& msg) override;

  // The frame's title shows the active child's while that child is
  // maximised (its own caption is then out of sight): "frame - [child]".
  void UpdateFrameTitle();

  // The window menu: the pop-up of the frame's menu bar that holds the
  // window commands (cascade, tile, arrange icons), null when there is none.
  // Below them it lists the open children, numbered, the active one checked;
  // choosing one activates it.
  HMENU GetWindowMenu() const;
  void RefreshWindowMenu();
  bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
  void EvCommandEnable(TCommandEnabler& enabler) override;

  // The framework's children report here (TMDIChild).
  void ChildCreated(TMDIChild& child);
  void ChildDestroyed(TMDIChild& child);

 protected:
  void EvSize(UINT kind, const TSize& size);
  // The focus passes on to the active child unless it is minimised.
  void EvSetFocus(HWND lost);
  void CmCascadeChildren() { CascadeChildren(); }
  void CmTileChildren() { TileChildren(); }
  void CmArrangeIcons() { ArrangeIcons(); }
  void CmCloseChildren() { CloseChildren(); }
  void CmNextChild();
  void CmCloseChild();
  void CeChildren(TCommandEnabler& enabler);
  LRESULT EvMDIGetActive(WPARAM, LPARAM);
  LRESULT EvMDIRefreshMenu(WPARAM, LPARAM);
  LRESULT EvMDIMaximize(WPARAM child, LPARAM);
  LRESULT EvMDIRestore(WPARAM child, LPARAM);
  LRESULT EvMDIIconArrange(WPARAM, LPARAM);
  // The boxes of a maximised child on the frame's menu bar.
  void CmMinimizeChild();
  void CmRestoreChild();
  LRESULT EvDeleteClosed(WPARAM, LPARAM);

 private:
  // Sets a child's rectangle as the child allows it (WM_GETMINMAXINFO).
  void Place(TMDIChild& child, RECT rect);
  // A maximised child: its client area fills the client, its caption lies
  // above, out of sight.
  void FillWith(TMDIChild& child);
  std::vector<TMDIChild*> Visible() const;

  // The children the window menu numbers: the first ones opened, the
  // active one always among them.
  std::vector<TMDIChild*> ListedChildren() const;
  // The child a window-menu command id stands for, null for other ids.
  TMDIChild* ListedChild(UINT id) const;
  // Offers every child in a list and activates the one chosen.
  void ChooseFromAllChildren();
  // Puts the active maximised child's boxes on the frame's menu bar, or
  // takes them away.
  void ShowMaximizedChildButtons();
  TMDIChild* ChildOf(WPARAM hwnd) const;

  friend class TMDIChild;

  std::vector<TMDIChild*> order_;
  std::vector<TMDIChild*> opened_;  // in the order they were opened: the window menu's order
  std::vector<TMDIChild*> closed_;  // destroyed, deleted on the next message

  DECLARE_RESPONSE_TABLE(TMDIClient);
};

class TMDIChild : public TFrameWindow {
 public:
  TMDIChild(TMDIClient& client, const char* title = nullptr, TWindow* clientWnd = nullptr, bool shrinkToClient = false,
            TModule* module = nullptr);

  TMDIClient& GetMDIClient() const { return *mdiClient_; }
  bool IsMaximized() const { return (Attr.Style & WS_MAXIMIZE) != 0; }
  bool IsMinimized() const { return (Attr.Style & WS_MINIMIZE) != 0; }
  // Sets WS_MAXIMIZE or WS_MINIMIZE (or neither: 0) on the object and its window.
  void SetSizeState(DWORD state);
  // The child's answer to WM_GETMINMAXINFO, asked with the defaults filled in.
  MINMAXINFO GetMinMaxInfo();

 protected:
  void SetupWindow() override;
  void CleanupWindow() override;
  // The framework's activation: merges or restores the frame's menu.
  LRESULT EvMDIActivate(WPARAM deactivated, LPARAM activated);
  LRESULT EvGetMinMaxInfo(WPARAM, LPARAM info);
  LRESULT EvChildActivate(WPARAM, LPARAM);
  LRESULT EvMouseActivate(WPARAM, LPARAM);
  LRESULT EvSetText(WPARAM, LPARAM);
  LRESULT EvNCLButtonDown(WPARAM hit, LPARAM point);
  // The caption's boxes: minimise, maximise, restore, close.
  LRESULT EvSysCommand(WPARAM command, LPARAM);
  // Dragging the caption moves the child inside the client.
  void EvMouseMove(UINT keys, const TPoint& point);
  void EvLButtonUp(UINT keys, const TPoint& point);
  LRESULT EvCaptureChanged(WPARAM, LPARAM);
  void EvSetFocus(HWND lost);

 private:
  friend class TMDIClient;
  // Moves the border being dragged (sizing_) to the cursor, as far as the
  // child's tracking sizes allow.
  void DragBorder(POINT cursor);
  TMDIClient* mdiClient_;
  bool dragging_ = false;
  POINT dragFrom_;  // the cursor on the screen when the drag began or last moved
  LRESULT sizing_ = 0;  // the border being dragged (an HT code), 0 when none
  RECT normal_{};       // the place before maximising or minimising, in the client
  bool hasNormal_ = false;

  DECLARE_RESPONSE_TABLE(TMDIChild);
};

// An MDI frame: its command target is the focus window, else the active
// child's target (the window it shows), else the client (which answers the
// window commands).
class TMDIFrame : public TFrameWindow {
 public:
  // menuResId: the frame's menu in module (0: none).
  TMDIFrame(const char* title, UINT menuResId, TMDIClient* client, TModule* module = nullptr);
  TMDIClient* GetClientWindow() const { return mdiClient_; }
  HWND GetCommandTarget() override;

 private:
  TMDIClient* mdiClient_;
};

class TDecoratedMDIFrame : public TDecoratedFrame {
 public:
  // menuResId: the frame's menu in module (0: none; a descriptor can be
  // set later).
  TDecoratedMDIFrame(const char* title, UINT menuResId, TMDIClient* client, bool trackMenuSelection = false,
                     TModule* module = nullptr);
  TMDIClient* GetMDIClient() const { return mdiClient_; }
  HWND GetCommandTarget() override;

 private:
  TMDIClient* mdiClient_;
};

}  // namespace owl

#pragma once
// TFrameWindow: a top-level window with a caption and, optionally, a client
// window that fills it and gets its focus.

#include <memory>

#include "platform/owl/menu.h"
#include "platform/owl/window.h"

namespace owl {

// The framework's command that leaves the program.
constexpr UINT CM_EXIT = 24310;

class TFrameWindow : public virtual TWindow {
 public:
  // The client window, when given, becomes a child of the frame; with
  // shrinkToClient the frame takes the client's size when it is set up. The
  // module (not owned) is where the frame's resources come from.
  TFrameWindow(TWindow* parent, const char* title, TWindow* client = nullptr, bool shrinkToClient = false,
               TModule* module = nullptr);
  // Frees the icons it loaded.
  ~TFrameWindow() override;

  TWindow* GetClientWindow() const { return client_; }
  void SetClientWindow(TWindow* client);

  // Where a command from the menu or a key starts its way along the chain:
  // the window with the focus when it lies in this frame, else the client
  // window, else the frame.
  virtual HWND GetCommandTarget();
  // Menu and accelerator commands travel the command chain from the
  // command target; commands from controls go to the frame's own table.
  bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
  void EvCommandEnable(TCommandEnabler& enabler) override;
  // The window's text becomes "caption - document" (the document alone
  // without a caption), ":index" added for a numbered view; index -1 shows
  // the caption again. The caption itself stays.
  bool SetDocTitle(const char* docName, int index) override;

  // The menu bar is built from the frame's descriptor (kept by the frame).
  void SetMenuDescr(const TMenuDescr& descr);
  const TMenuDescr* GetMenuDescr() const { return menuDescr_.get(); }
  // Shows the frame's menu with a child's pop-ups merged in by group, or
  // the frame's own again.
  bool MergeMenu(const TMenuDescr& childMenu);
  bool RestoreMenu();

  // The frame's icons, from a module's icon resource; the frame keeps them.
  bool SetIcon(HINSTANCE module, UINT resId);
  bool SetIconSm(HINSTANCE module, UINT resId);
  HICON GetIcon() const { return icon_; }
  HICON GetIconSm() const { return iconSm_; }

 protected:
  void SetupWindow() override;
  void EvSize(UINT kind, const TSize& size);
  void EvSetFocus(HWND lost);
  // Before a pop-up opens, its items ask the command chain whether they
  // are enabled, checked or renamed.
  LRESULT EvInitMenuPopup(WPARAM popup, LPARAM position);
  void CmExit();
  // Sizes the frame so that its client area is `size`, its top-left corner
  // where it is; what lies above the client area (a drawn caption) stays.
  void SetClientSize(const TSize& size);

 private:
  void FitClient();
  // The frame takes the size its client asks for.
  void ShrinkToClient();
  // Shows a new menu bar built from descr and frees the previous one.
  void ShowMenu(const TMenuDescr& descr);

  TWindow* client_ = nullptr;
  bool shrinkToClient_ = false;
  std::string docText_;  // the text SetDocTitle made, shown once the window exists
  std::unique_ptr<TMenuDescr> menuDescr_;
  HICON icon_ = nullptr;
  HICON iconSm_ = nullptr;

  DECLARE_RESPONSE_TABLE(TFrameWindow);
};

}  // namespace owl

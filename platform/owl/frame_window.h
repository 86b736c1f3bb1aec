#pragma once
// TFrameWindow: a top-level window with a caption and, optionally, a client
// window that fills it and gets its focus.

#include "platform/owl/window.h"

namespace owl {

class TFrameWindow : public virtual TWindow {
 public:
  // The client window, when given, becomes a child of the frame.
  TFrameWindow(TWindow* parent, const char* title, TWindow* client = nullptr);

  TWindow* GetClientWindow() const { return client_; }
  void SetClientWindow(TWindow* client);

  // Where a command from the menu or a key starts its way along the chain:
  // the window with the focus when it lies in this frame, else the frame.
  virtual HWND GetCommandTarget();
  // Menu and accelerator commands travel the command chain from the
  // command target; commands from controls go to the frame's own table.
  bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
  void EvCommandEnable(TCommandEnabler& enabler) override;

 protected:
  void SetupWindow() override;
  void EvSize(UINT kind, const TSize& size);
  void EvSetFocus(HWND lost);

 private:
  void FitClient();

  TWindow* client_ = nullptr;

  DECLARE_RESPONSE_TABLE(TFrameWindow);
};

}  // namespace owl

#pragma once
// CEHOWindow: a window that offers each message, a WM_COMMAND under its
// whole wParam, to its tree of event handlers before its own response table.
// Whatever a handler sends to its owner ends here as a posted message.
// The window deletes the handlers still in its tree when it goes.

#include "platform/owl/window.h"
#include "shell/cevent_handler.h"

class CEHOWindow : public CEHOwner, public virtual owl::TWindow {
 public:
  explicit CEHOWindow(owl::TWindow* parent);
  ~CEHOWindow() override;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // Posts the message to this window; non-zero when posted.
  LRESULT SendToOwner(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // A character that a handler takes goes to the window untranslated, so
  // that the handlers see it before the accelerator table would.
  bool PreProcessMsg(MSG& msg) override;

 protected:
  LRESULT UmHandlerDone(WPARAM wParam, LPARAM lParam);

  DECLARE_RESPONSE_TABLE(CEHOWindow);
};

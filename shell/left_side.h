#pragma once
// The column at the main window's left edge that holds the palettes. It
// hands the palettes' commands, enable questions and hints on to the
// main frame.

#include "platform/owl/frames/layout_window.h"

class LeftSide : public owl::TLayoutWindow {
 public:
  static constexpr int kWidth = 94;
  explicit LeftSide(owl::TWindow* parent);

  bool EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
  // Asked through the frame.
  void EvCommandEnable(owl::TCommandEnabler& enabler) override;
  bool IdleAction(long idleCount) override;

 protected:
  LRESULT EvMenuSelect(WPARAM wParam, LPARAM lParam);
  LRESULT EvEnterIdle(WPARAM wParam, LPARAM lParam);
  void EvMouseMove(UINT keys, const owl::TPoint& point);

  DECLARE_RESPONSE_TABLE(LeftSide);
};

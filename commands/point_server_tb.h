#pragma once
// The snap-mode tool box: one button per point-server stencil, in the order
// of the stencil list. A button is down while its mode serves the current
// point input; a click switches the running input to its mode. Its badge
// counts the further open servers of its mode (nested inputs).

#include "platform/owl/gadgets/gadget.h"
#include "platform/owl/gadgets/gadget_window.h"

class PointServerStencil;

class PSSButton : public owl::TButtonGadget {
 public:
  PSSButton(HINSTANCE module, PointServerStencil& stencil);
  ~PSSButton() override;

  PointServerStencil* Stencil() const { return stencil_; }
  int ActiveCount() const { return activeCount_; }
  // Down or up, and the number of open servers of the mode.
  void ShowState(bool down, int activeCount);
  // The stencil goes first (program end).
  void ForgetStencil() { stencil_ = nullptr; }

  // The state follows the open servers, not the command chain.
  void CommandEnable() override {}

 protected:
  // The current input switches to this mode; nothing while none runs.
  void Activate(const owl::TPoint& point) override;
  void Paint(owl::TDC& dc) override;

 private:
  PointServerStencil* stencil_;
  int activeCount_ = 0;
};

class PointServerTB : public owl::TToolBox {
 public:
  // Three columns, as many rows as needed.
  explicit PointServerTB(owl::TWindow* parent);
  // A button for every stencil after the last gadget, in list order.
  void InsertStencilButtons(HINSTANCE module = nullptr);
  // Palettes never keep the keyboard.
  bool PreProcessMsg(MSG&) override { return false; }
};

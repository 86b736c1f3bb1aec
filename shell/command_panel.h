#pragma once
// A tool palette: one button per command group of a list (groups without
// a bitmap have none). A button shows its group's current stencil; a click
// starts the group's command, or quits it while it runs.

#include "platform/owl/gadgets/gadget.h"
#include "platform/owl/gadgets/gadget_window.h"
#include "shell/command_group.h"
#include "shell/command_group_list.h"

// The press-and-hold timer of a palette window.
constexpr UINT IDT_HOLD = 1;
constexpr UINT kHoldMs = 500;

class CommandButton : public owl::TButtonGadget, public GroupButton {
 public:
  CommandButton(HINSTANCE module, CommandGroup& group);

  // Held down: the flyout with the group's stencils opens at the cursor.
  void Hold();
  bool IsHolding() const { return holding_; }

  void ShowDown(bool down) override;
  void StencilChanged() override;
  // The gadget's id follows the current stencil, then the command chain
  // decides (the greying rules of the running masks).
  void CommandEnable() override;

 protected:
  void BeginPressed(const owl::TPoint& point) override;
  void CancelPressed(const owl::TPoint& point) override;
  void Activate(const owl::TPoint& point) override;
  void Paint(owl::TDC& dc) override;

 private:
  bool HasChoice() const;

  HINSTANCE module_;
  bool holding_ = false;
};

class CommandPanel : public owl::TToolBox, public ListPanel {
 public:
  // Three columns, as many rows as the buttons need.
  CommandPanel(owl::TWindow* parent, CommandGroupList& list, HINSTANCE module = nullptr);

  void ReenableButtons() override;
  // Palettes never keep the keyboard.
  bool PreProcessMsg(MSG&) override { return false; }

 protected:
  LRESULT UmStencilChosen(WPARAM, LPARAM group);
  void EvTimer(UINT id);
  void EvSetFocus(HWND lost);

  DECLARE_RESPONSE_TABLE(CommandPanel);
};

// The flyout's panel: one button per stencil of the group, the current one
// down. It closes (once, after the current dispatch) when it loses the
// focus or a stencil is chosen.
class StencilPanel : public owl::TToolBox {
 public:
  StencilPanel(CommandGroup& group, HINSTANCE module);
  ~StencilPanel() override;

  // The open flyout's panel, or null.
  static StencilPanel* Open();
  CommandGroup* Group() const { return group_; }
  void CloseFlyout();
  // Keys go to the window under the flyout while it lives.
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  void EvKillFocus(HWND gaining);

 private:
  CommandGroup* group_;
  bool closing_ = false;

  DECLARE_RESPONSE_TABLE(StencilPanel);
};

class StencilButton : public owl::TButtonGadget {
 public:
  StencilButton(HINSTANCE module, CommandStencil& stencil, bool current);
  CommandStencil* Stencil() const { return stencil_; }

 protected:
  void Activate(const owl::TPoint& point) override;

 private:
  CommandStencil* stencil_;
};

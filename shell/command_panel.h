#pragma once
// A tool palette: one button per command group of a list (groups without
// a bitmap have none). A button shows its group's current stencil; a click
// starts the group's command, or quits it while it runs.

#include "platform/owl/gadgets/gadget.h"
#include "platform/owl/gadgets/gadget_window.h"
#include "shell/command_group.h"
#include "shell/command_group_list.h"

class CommandButton : public owl::TButtonGadget, public GroupButton {
 public:
  CommandButton(HINSTANCE module, CommandGroup& group);

  void ShowDown(bool down) override;
  void StencilChanged() override;
  // The gadget's id follows the current stencil, then the command chain
  // decides (the greying rules of the running masks).
  void CommandEnable() override;

 protected:
  void Activate(const owl::TPoint& point) override;

 private:
  HINSTANCE module_;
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

  DECLARE_RESPONSE_TABLE(CommandPanel);
};

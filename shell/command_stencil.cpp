/*
 * Carries out a stencil's side of a command: it creates the command, answers enabling through
 * IsEnabled, and passes what a running command reaches (target, finish and quit messages, start
 * and end) on to its group and the group's list. Without a group these answer null or 0 and do
 * nothing.
 */
#include "shell/command_stencil.h"

#include "platform/owl/command_enabler.h"
#include "shell/command.h"
#include "shell/command_group.h"
#include "shell/command_group_list.h"
#include "shell/commands_by_id.h"

CommandStencil::CommandStencil(uint32_t id, int bitmap, const char* name, StencilMasks masks)
    : id_(id), bitmap_(bitmap), name_(name), masks_(masks) {}

Command* CommandStencil::CreateCommand() { return new Command(*this); }

void CommandStencil::CommandEnable(owl::TCommandEnabler& enabler, owl::TWindow* window) {
  enabler.Enable(IsEnabled(window));
}

bool CommandStencil::IsEnabled(owl::TWindow*) { return true; }

CEHOwner* CommandStencil::CommandTarget() {
  // Both the group and its list may be absent, and either gives a null target.
  return group_ && group_->List() ? group_->List()->Target() : nullptr;
}

UINT CommandStencil::FinishMessage() { return group_ ? group_->FinishMessage() : 0; }

UINT CommandStencil::QuitMessage() { return group_ ? group_->QuitMessage() : 0; }

void CommandStencil::CommandStarted(Command& command) {
  if (group_) group_->CommandStarted(command);
}

void CommandStencil::CommandEnded(Command& command) {
  if (group_) group_->CommandEnded(command);
}

Command* WinCommandStencil::CreateCommand() { return new WinCommand(GetId(), *this); }

// A WinCommandStencil is enabled only while some handler along the window's command chain has an
// entry for its id.
bool WinCommandStencil::IsEnabled(owl::TWindow* window) { return CommandIsAnswered(window, GetId()); }

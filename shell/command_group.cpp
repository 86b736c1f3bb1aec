/*
 * Keeps a group's stencils, its current stencil, its running command and its palette button.
 * Commands report through their stencil to CommandStarted and CommandEnded, which move the button
 * and make the list recompute its running mask. Activate and Stop hand over to the list. Group,
 * button and list clear each other's back-pointers when destroyed.
 */
#include "shell/command_group.h"

#include "shell/command.h"
#include "shell/command_group_list.h"

CommandGroup::CommandGroup(const char* caption, uint32_t currentId, std::initializer_list<CommandStencil*> stencils)
    : caption_(caption) {
  // The stencils are appended first, so the search walks them; the first stencil with currentId
  // wins.
  Add(stencils);
  for (CommandStencil* stencil = stencils_.Head(); stencil; stencil = stencil->Next()) {
    if (stencil->GetId() == currentId) {
      current_ = stencil;
      break;
    }
  }
}

CommandGroup::~CommandGroup() {
  if (button_) button_->group_ = nullptr;
  // A static group of a command module may go before its list.
  if (list_ && list_->Contains(this)) list_->Remove(this, Vexa::RemoveKeep);
}

void CommandGroup::Add(std::initializer_list<CommandStencil*> stencils) {
  for (CommandStencil* stencil : stencils) {
    stencils_.Append(stencil);
    stencil->group_ = this;
  }
}

void CommandGroup::SetCurrentStencil(CommandStencil* stencil) {
  // A null stencil, or one that belongs to another group, is ignored.
  if (!stencil || stencil->Group() != this) return;
  current_ = stencil;
  if (button_) button_->StencilChanged();
}

Command* CommandGroup::Activate() { return list_ ? list_->Start(this) : nullptr; }

bool CommandGroup::Stop() { return list_ ? list_->Stop(this) : true; }

// Only the first stencil's bitmap counts.
bool CommandGroup::HasBitmap() const { return stencils_.Head() && stencils_.Head()->Bitmap() != kNoBitmap; }

UINT CommandGroup::FinishMessage() const { return list_ ? list_->FinishMessage() : 0; }

UINT CommandGroup::QuitMessage() const { return list_ ? list_->QuitMessage() : 0; }

void CommandGroup::CommandStarted(Command& command) {
  if (button_) button_->ShowDown(true);
  running_ = &command;
  if (list_) list_->RecomputeRunningMask();
}

void CommandGroup::CommandEnded(Command& command) {
  // A command that ends after another of the group has started (one that
  // refused to quit) leaves the newer one running.
  if (running_ != &command) return;
  if (button_) button_->ShowDown(false);
  running_ = nullptr;
  if (list_) list_->RecomputeRunningMask();
}

GroupButton::GroupButton(CommandGroup& group) : group_(&group) { group.button_ = this; }

GroupButton::~GroupButton() {
  if (group_ && group_->button_ == this) group_->button_ = nullptr;
}

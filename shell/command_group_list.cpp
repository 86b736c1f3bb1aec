/*
 * Starts and stops the commands of a palette's groups and keeps the masks that grey palette
 * buttons. Start first quits conflicting commands, then creates the current stencil's command.
 * Each running command's stencil adds its mask3 to its list's running mask. The list passes that
 * mask to its MCommandGroupList, which ORs the masks of all lists and has every panel re-enable
 * its buttons; a list without an owner tells its own panel directly. DODList keeps the target
 * window's line chaining as it was across the quitting. MCommandGroupList owns the lists it
 * adopted and only links the others.
 */
#include "shell/command_group_list.h"

#include "shell/ceh_owner.h"
#include "shell/command.h"
#include "shell/program_messages.h"

namespace {

const CommandStencil* StencilOf(const Command* command) {
  // Null for an origin that is not a CommandStencil; that command then counts with zero masks.
  return dynamic_cast<const CommandStencil*>(&command->Stencil());
}

}  // namespace

// ---- CommandGroupList -----------------------------------------------------------

CommandGroupList::CommandGroupList(std::initializer_list<CommandGroup*> groups, unsigned char ownership)
    : Vexa::List<CommandGroup>(ownership) {
  for (CommandGroup* group : groups) Append(group);
}

CommandGroupList::~CommandGroupList() {
  if (panel_) panel_->list_ = nullptr;
  // A static list may go before the application's lists.
  if (owner_) owner_->Remove(this, Vexa::RemoveKeep);
  // Groups may outlive the list, so their back-pointers are cleared.
  for (CommandGroup* group = Head(); group; group = group->Next()) group->list_ = nullptr;
}

void CommandGroupList::Append(CommandGroup* group) {
  Vexa::List<CommandGroup>::Append(group);
  group->list_ = this;
}

bool CommandGroupList::Contains(const CommandGroup* group) const {
  for (CommandGroup* g = Head(); g; g = g->Next()) {
    if (g == group) return true;
  }
  return false;
}

Command* CommandGroupList::Start(CommandGroup* group) {
  // Without a window or a stencil there is nothing to start the command on.
  if (!target_ || !group || !group->CurrentStencil()) return nullptr;
  // The command is created whatever this returns.
  QuitConflicting(group);
  Command* command = group->CurrentStencil()->CreateCommand();
  // A done-at-once command such as WinCommand is finished here, and null is returned.
  if (command && command->IsDoneAtOnce()) {
    command->Finish();
    return nullptr;
  }
  return command;
}

bool CommandGroupList::Stop(CommandGroup* group) {
  return !group || !group->RunningCommand() || group->RunningCommand()->Quit();
}

bool CommandGroupList::QuitConflicting(CommandGroup* starting) {
  const uint32_t goOn = starting->CurrentStencil() ? starting->CurrentStencil()->Masks().mask2 : 0;
  for (CommandGroup* group = Head(); group; group = group->Next()) {
    Command* running = group->RunningCommand();
    if (!running) continue;
    const CommandStencil* stencil = StencilOf(running);
    const uint32_t kind = stencil ? stencil->Masks().mask1 : 0;
    // A running command goes on only when its stencil's mask1 shares a bit with the starting
    // stencil's mask2: with mask2 0x6, a command with mask1 0x4 goes on and one with 0x1 is quit.
    // The starting group's own running command is judged the same way, and the first refusal stops
    // the loop.
    if ((goOn & kind) == 0 && !running->Quit()) return false;
  }
  return true;
}

UINT CommandGroupList::FinishMessage() const { return UM_COMMAND_FINISHED; }

UINT CommandGroupList::QuitMessage() const { return UM_COMMAND_CANCELLED; }

void CommandGroupList::RecomputeRunningMask() {
  uint32_t mask = 0;
  for (CommandGroup* group = Head(); group; group = group->Next()) {
    if (const Command* running = group->RunningCommand()) {
      if (const CommandStencil* stencil = StencilOf(running)) mask |= stencil->Masks().mask3;
    }
  }
  runningMask_ = mask;
  // An owned list leaves the panels to the owner's combined mask; an unowned list re-enables only
  // its own panel.
  if (owner_) {
    owner_->RecomputeCombinedMask();
  } else if (panel_) {
    panel_->ReenableButtons();
  }
}

void CommandGroupList::QuitAll() {
  for (CommandGroup* group = Head(); group; group = group->Next()) {
    if (group->RunningCommand()) group->RunningCommand()->Quit();
  }
}

// ---- ListPanel ----------------------------------------------------------------------

ListPanel::ListPanel(CommandGroupList& list) : list_(&list) { list.panel_ = this; }

ListPanel::~ListPanel() {
  if (list_ && list_->panel_ == this) list_->panel_ = nullptr;
}

// ---- DODList --------------------------------------------------------------------------

DODList& DODList::Instance() {
  static DODList list;
  return list;
}

bool DODList::QuitConflicting(CommandGroup* starting) {
  // Quitting a line command must not lift the pen of the chain.
  auto* window = dynamic_cast<LineChainOwner*>(Target());
  const bool chaining = window && window->LineChaining();
  const bool quit = CommandGroupList::QuitConflicting(starting);
  if (window) window->SetLineChaining(chaining);
  return quit;
}

UINT DODList::FinishMessage() const { return UM_CONSTRUCT_FINISHED; }

UINT DODList::QuitMessage() const { return UM_CONSTRUCT_CANCELLED; }

// ---- MCommandGroupList ------------------------------------------------------------------

MCommandGroupList::~MCommandGroupList() {
  while (CommandGroupList* list = Head()) {
    list->owner_ = nullptr;
    Remove(list, Vexa::RemoveKeep);
  }
  // Every list was unlinked and its owner_ cleared first, so destroying the owned lists does not
  // reach back into this one.
  owned_.clear();
}

void MCommandGroupList::Append(CommandGroupList* list) {
  list->owner_ = this;
  Vexa::List<CommandGroupList>::Append(list);
}

CommandGroupList* MCommandGroupList::Adopt(std::unique_ptr<CommandGroupList> list) {
  // The pointer is taken before the move leaves list empty.
  CommandGroupList* linked = list.get();
  owned_.push_back(std::move(list));
  Append(linked);
  return linked;
}

void MCommandGroupList::RecomputeCombinedMask() {
  uint32_t mask = 0;
  for (CommandGroupList* list = Head(); list; list = list->Next()) mask |= list->RunningMask();
  combinedMask_ = mask;
  for (CommandGroupList* list = Head(); list; list = list->Next()) {
    if (list->Panel()) list->Panel()->ReenableButtons();
  }
}

void MCommandGroupList::ForgetWindow(CEHOwner* window) {
  for (CommandGroupList* list = Head(); list; list = list->Next()) {
    for (CommandGroup* group = list->Head(); group; group = group->Next()) {
      Command* running = group->RunningCommand();
      // Only commands registered with that window are quit.
      if (running && running->GetOwner() == window) running->Quit();
    }
    // Start then returns null for this list until a new target is set.
    if (list->Target() == window) list->SetTarget(nullptr);
  }
}

void MCommandGroupList::QuitAll() {
  for (CommandGroupList* list = Head(); list; list = list->Next()) list->QuitAll();
}

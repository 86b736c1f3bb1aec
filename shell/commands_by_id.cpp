#include "shell/commands_by_id.h"

#include "platform/owl/application.h"
#include "platform/owl/command_enabler.h"
#include "platform/owl/doc_manager.h"
#include "platform/owl/window.h"
#include "shell/command_group_list.h"

namespace {

// The first stencil with the id that pass accepts, in list, group and
// stencil order.
template <class Pass>
CommandStencil* FindStencil(MCommandGroupList& lists, uint32_t id, Pass pass) {
  for (CommandGroupList* list = lists.Head(); list; list = list->Next()) {
    for (CommandGroup* group = list->Head(); group; group = group->Next()) {
      for (CommandStencil* stencil = group->Stencils().Head(); stencil; stencil = stencil->Next()) {
        if (stencil->GetId() == id && pass(*group, *stencil)) return stencil;
      }
    }
  }
  return nullptr;
}

// The greying rule for a stencil found by id; when it does not grey the
// command, the stencil itself decides.
bool GreyedByRule(const CommandStencil& stencil, const CommandContext& context) {
  const CommandGroup& group = *stencil.Group();
  // A group without a current stencil is judged by the stencil found.
  const CommandStencil& current = group.CurrentStencil() ? *group.CurrentStencil() : stencil;
  const uint32_t kind = current.Masks().mask1;
  if (context.lockedForViewing && (kind & (kDrawingCommand | kEditingCommand))) return true;
  if (group.RunningCommand()) return false;
  const CommandGroupList* list = group.List();
  const uint32_t blocked = list->Owner() ? list->Owner()->CombinedMask() : list->RunningMask();
  return (blocked & kind) != 0;
}

}  // namespace

StencilDecision DecideCommand(MCommandGroupList& lists, uint32_t id, const CommandContext& context) {
  CommandStencil* stencil = FindStencil(lists, id, [](CommandGroup&, CommandStencil&) { return true; });
  if (!stencil) return StencilDecision::NoStencil;
  if (GreyedByRule(*stencil, context)) return StencilDecision::Disabled;
  owl::TCommandEnabler enabler(id);
  stencil->CommandEnable(enabler, context.view);
  return enabler.IsEnabled() ? StencilDecision::Enabled : StencilDecision::Disabled;
}

bool EnableCommandById(MCommandGroupList& lists, owl::TCommandEnabler& enabler, const CommandContext& context) {
  const StencilDecision decision = DecideCommand(lists, enabler.GetId(), context);
  if (decision == StencilDecision::NoStencil) return false;
  enabler.Enable(decision == StencilDecision::Enabled);
  return true;
}

bool StartCommandById(MCommandGroupList& lists, uint32_t id, const CommandContext& context) {
  const StencilDecision decision = DecideCommand(lists, id, context);
  if (decision == StencilDecision::NoStencil) return false;
  // A greyed command does nothing, whichever way it was asked for.
  if (decision == StencilDecision::Disabled) return true;
  CommandStencil* stencil = FindStencil(lists, id, [&](CommandGroup& group, CommandStencil& s) {
    // The running command's own id passes on to the window: a WinCommand's
    // WM_COMMAND comes back here while it runs.
    if (group.RunningCommand() && group.CurrentStencil() == &s) return false;
    return s.IsEnabled(context.view);
  });
  if (!stencil) return false;
  CommandGroup* group = stencil->Group();
  group->SetCurrentStencil(stencil);
  group->Activate();
  return true;
}

bool CommandIsAnswered(owl::TWindow* window, uint32_t id) {
  const auto has = [id](const owl::TEventHandler& handler) {
    owl::TEventInfo info(WM_COMMAND, id);
    return handler.Find(info);
  };
  for (owl::TWindow* w = window; w; w = w->GetParent())
    if (has(*w)) return true;
  owl::TApplication* app = owl::TApplication::Current();
  if (!app) return false;
  if (has(*app)) return true;
  owl::TDocManager* manager = app->GetDocManager();
  return manager && has(*manager);
}

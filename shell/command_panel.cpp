#include "shell/command_panel.h"

#include "model/language_module.h"
#include "platform/win/dib.h"
#include "platform/win/winuser.h"
#include "shell/command_stencil.h"
#include "shell/program_messages.h"

namespace {

// The bitmap of the group's current stencil; none without one.
UINT GlyphOf(const CommandGroup* group) {
  const CommandStencil* stencil = group ? group->CurrentStencil() : nullptr;
  return stencil && stencil->Bitmap() > 0 ? static_cast<UINT>(stencil->Bitmap()) : 0;
}

HINSTANCE Resources(HINSTANCE module) { return module ? module : Vexa::LanguageModule(); }

}  // namespace

CommandButton::CommandButton(HINSTANCE module, CommandGroup& group)
    : owl::TButtonGadget(module, GlyphOf(&group),
                         group.CurrentStencil() ? static_cast<int>(group.CurrentStencil()->GetId()) : 0,
                         NonExclusive, false, Up),
      GroupButton(group),
      module_(module) {}

void CommandButton::ShowDown(bool down) { SetButtonState(down ? Down : Up); }

void CommandButton::StencilChanged() {
  const UINT glyph = GlyphOf(Group());
  // A bitmap that fails to load shows no glyph.
  SetGlyph(glyph ? LoadBitmap(module_, MAKEINTRESOURCE(glyph)) : nullptr);
  Invalidate();
}

void CommandButton::CommandEnable() {
  if (!Group() || !Group()->CurrentStencil()) {
    SetEnabled(false);
    return;
  }
  SetId(static_cast<int>(Group()->CurrentStencil()->GetId()));
  owl::TButtonGadget::CommandEnable();
}

void CommandButton::Activate(const owl::TPoint& point) {
  CancelPressed(point);
  CommandGroup* group = Group();
  if (!group || !group->List()) return;
  if (GetButtonState() == Down) {
    group->List()->Stop(group);
  } else {
    group->Activate();
  }
}

DEFINE_RESPONSE_TABLE1(CommandPanel, owl::TToolBox)
  EV_MESSAGE(UM_STENCIL_CHOSEN, UmStencilChosen),
END_RESPONSE_TABLE;

CommandPanel::CommandPanel(owl::TWindow* parent, CommandGroupList& list, HINSTANCE module)
    : owl::TToolBox(parent, 3, AS_MANY_AS_NEEDED, Horizontal), ListPanel(list) {
  for (CommandGroup* group = list.Head(); group; group = static_cast<Vexa::ListNode<CommandGroup>*>(group)->Next()) {
    if (!group->HasBitmap()) continue;
    Insert(*new CommandButton(Resources(module), *group));
  }
  SetHintMode(EnterHints);
}

void CommandPanel::ReenableButtons() {
  for (int i = 0; i < NumGadgets(); ++i) GadgetAt(i)->CommandEnable();
}

LRESULT CommandPanel::UmStencilChosen(WPARAM, LPARAM lParam) {
  auto* group = reinterpret_cast<CommandGroup*>(lParam);
  // The group is only trusted once found in this palette's list.
  if (List() && List()->Contains(group)) group->Activate();
  return 1;
}

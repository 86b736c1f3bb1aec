/*
 * Builds the drawing view's menu. The view's menu resource is loaded from the language module and
 * merged with a bar of one extra pop-up, which is built here from the drawing command groups. A
 * group with exactly one stencil becomes a plain item, a group with more becomes a sub-pop-up, and
 * a group with none adds nothing.
 */
#include "shell/view_menu.h"

#include "platform/owl/module.h"
#include "platform/win/menu.h"
#include "shell/command_group.h"
#include "shell/command_group_list.h"
#include "shell/command_stencil.h"

namespace {

constexpr UINT ViewMenuId = 601;
constexpr UINT ConstructingTitle = 863;

HMENU ConstructingPopup(const CommandGroupList* drawingCommands) {
  HMENU popup = CreatePopupMenu();
  // Without a command list the pop-up is still returned empty, so the title always appears in the
  // bar.
  if (!drawingCommands) return popup;
  for (CommandGroup* group = drawingCommands->Head(); group; group = group->Next()) {
    const Vexa::List<CommandStencil>& stencils = group->Stencils();
    if (stencils.Count() == 1) {
      // A lone stencil shows under its group's caption but sends the stencil's own id.
      AppendMenu(popup, MF_STRING, stencils.Head()->GetId(), group->Caption().CStr());
    } else if (stencils.Count() > 1) {
      HMENU sub = CreatePopupMenu();
      for (CommandStencil* s = stencils.Head(); s; s = s->Next()) AppendMenu(sub, MF_STRING, s->GetId(), s->Name().CStr());
      // With MF_POPUP the id argument carries the sub-menu's handle, so each stencil's name is
      // listed under the group's caption.
      AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), group->Caption().CStr());
    }
  }
  return popup;
}

}  // namespace

owl::TMenuDescr BuildViewMenu(const owl::TModule& language, const CommandGroupList* drawingCommands) {
  const owl::TMenuDescr view(language.GetHandle(), ViewMenuId, 0, 0, 3);
  HMENU bar = CreateMenu();
  std::string title = language.LoadString(ConstructingTitle);
  // An empty load result falls back to the built-in title, so the pop-up never goes in untitled.
  if (title.empty()) title = "Konstruiranje";
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(ConstructingPopup(drawingCommands)), title.c_str());
  return view.Merge(owl::TMenuDescr(bar, 0, 1));
}

// What a drawing view lets go of when a group of its drawing, or one of
// its values, is deleted.
#include "shell/command.h"
#include "shell/command_group.h"
#include "shell/command_group_list.h"
#include "shell/group_window_opener.h"
#include "shell/vexa_view.h"

void VexaView::LetGoOfGroupValues() {
  // Running commands hold clones that may follow the groups' values.
  if (MCommandGroupList* lists = CommandLists()) {
    for (CommandGroupList* list = lists->Head(); list; list = list->Next())
      for (CommandGroup* commands = list->Head(); commands; commands = commands->Next()) {
        Command* running = commands->RunningCommand();
        if (running && running->GetOwner() == this) running->Quit();
      }
  }
  DeleteClosedHandlers();
  // The pop-up's rows point at the groups and at their values.
  ClosePopup();
}

void VexaView::LetGoOfGroup(Group* group) {
  LetGoOfGroupValues();
  if (pageFilter == group) pageFilter = nullptr;
}

void VexaView::RenderAgain() {
  reRender = true;
  Invalidate(true);
}

void VexaView::CmGroups() {
  if (GroupWindowOpener open = GetGroupWindowOpener()) open(*this);
}

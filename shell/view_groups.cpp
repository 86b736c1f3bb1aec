// What a drawing view lets go of when a group of its drawing is deleted.
#include "shell/command.h"
#include "shell/command_group.h"
#include "shell/command_group_list.h"
#include "shell/group_window_opener.h"
#include "shell/vexa_view.h"

void VexaView::LetGoOfGroup(Group* group) {
  // Running commands hold clones that may list the group.
  if (MCommandGroupList* lists = CommandLists()) {
    for (CommandGroupList* list = lists->Head(); list; list = list->Next())
      for (CommandGroup* commands = list->Head(); commands; commands = commands->Next()) {
        Command* running = commands->RunningCommand();
        if (running && running->GetOwner() == this) running->Quit();
      }
  }
  DeleteClosedHandlers();
  // The pop-up's rows point at the group and at its values.
  ClosePopup();
  if (pageFilter == group) pageFilter = nullptr;
}

void VexaView::RenderAgain() {
  reRender = true;
  Invalidate(true);
}

void VexaView::CmGroups() {
  if (GroupWindowOpener open = GetGroupWindowOpener()) open(*this);
}

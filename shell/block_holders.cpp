/*
 * BlockHeldByWindows decides whether a block is in use outside the drawing's blocks. It checks
 * each live drawing window's shown block, then each VexaView's open property pop-up rows, then the
 * objects held by the running command of every command group. The drawing argument is not used.
 */
#include "shell/block_holders.h"

#include "annotation/hatch/sraf_typ_property.h"
#include "document/block_choosers/block_use.h"
#include "model/properties/picture_rows.h"
#include "model/properties/property_box.h"
#include "shell/command.h"
#include "shell/command_group.h"
#include "shell/command_group_list.h"
#include "shell/drawing_window.h"
#include "shell/live_set.h"
#include "shell/vexa_view.h"

namespace {

// No command lists gives false. The loops stop after the first group whose command holds the
// block, but that command's visit still goes through all of its held objects.
bool HeldByCommands(const XBlock* block) {
  MCommandGroupList* lists = VexaView::CommandLists();
  if (!lists) return false;
  bool held = false;
  for (CommandGroupList* list = lists->Head(); list && !held; list = list->Next())
    for (CommandGroup* group = list->Head(); group && !held; group = group->Next())
      if (Command* running = group->RunningCommand())
        running->VisitHeldObjects([&](DObject& object) { held = held || PlacesBlock(object, block); });
  return held;
}

bool HeldByPopup(VexaView& view, const XBlock* block) {
  const PropertyList* rows = view.OpenPopupList();
  if (!rows) return false;
  for (PropertyBox* row = rows->Head(); row; row = row->Next()) {
    // A symbol row matches only when its value is this very block pointer.
    if (auto* symbol = dynamic_cast<SybProperty*>(row); symbol && symbol->Value() == block) return true;
    // A fill-type row holds its own hatch, with the template symbol chosen
    // in it.
    if (auto* fill = dynamic_cast<SrafTypProperty*>(row); fill && PlacesBlock(fill->Value(), block)) return true;
  }
  return false;
}

}  // namespace

bool BlockHeldByWindows(Drawing&, const XBlock* block) {
  if (LiveSet<DrawingWindow>::AnyOf([&](DrawingWindow& window) {
        if (window.shownBlock == block) return true;
        auto* view = dynamic_cast<VexaView*>(&window);
        return view && HeldByPopup(*view, block);
      }))
    return true;
  return HeldByCommands(block);
}

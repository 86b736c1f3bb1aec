/*
 * Builds the command-group lists of palettes 0 and 2. Each file button gets a group of its own;
 * editing stencils are gathered into groups, null ones are dropped, and a group left empty is not
 * appended.
 */
#include "shell/palette_lists.h"

#include <vector>

#include "platform/owl/doc_manager.h"

namespace {

// A group of one file button whose bitmap is its id.
CommandGroup* FileGroup(const char* caption, uint32_t id, const char* name) {
  return new CommandGroup(caption, id, {new WinCommandStencil(id, static_cast<int>(id), name, kFileMasks)});
}

// A group of the given stencils, the first one current; null when none.
CommandGroup* GroupOf(const char* caption, std::initializer_list<CommandStencil*> stencils) {
  std::vector<CommandStencil*> present;
  for (CommandStencil* stencil : stencils) {
    if (stencil) present.push_back(stencil);
  }
  if (present.empty()) return nullptr;
  // The group takes the id of its first present stencil, so an absent first stencil moves the
  // group's id to the next one.
  auto* group = new CommandGroup(caption, present.front()->GetId(), {});
  for (CommandStencil* stencil : present) group->Add({stencil});
  group->SetCurrentStencil(present.front());
  return group;
}

}  // namespace

std::unique_ptr<CommandGroupList> MakeFileCommandList() {
  // The three "Nova" groups share a caption but issue three different commands.
  return std::make_unique<CommandGroupList>(std::initializer_list<CommandGroup*>{
      FileGroup("Nova", owl::CM_FILENEW, "Odpri nov"),
      FileGroup("Nova", CM_NEWFROMTEMPLATE, "Odpri nov"),
      FileGroup("Nova", CM_NEWASKTEMPLATE, "Odpri nov"),
      FileGroup("Odpri", owl::CM_FILEOPEN, "Odpri"),
      FileGroup("Shrani", owl::CM_FILESAVE, "Shrani"),
      FileGroup("Tiskaj", CM_PRINTDRAWING, "Tiskaj"),
  });
}

std::unique_ptr<CommandGroupList> MakeEditingCommandList(const EditingStencils& s) {
  auto list = std::make_unique<CommandGroupList>(std::initializer_list<CommandGroup*>{});
  const auto editing = [](uint32_t id, int bitmap, const char* name) {
    return new WinCommandStencil(id, bitmap, name, kEditingMasks);
  };
  CommandGroup* groups[] = {
      GroupOf("Premik", {s.move, s.rotate, s.mirror, s.scale}),
      GroupOf("Brisanje", {s.erase}),
      GroupOf("", {s.join, s.trim, s.dynExtend, s.interrupt, s.split}),
      GroupOf("", {s.chamfer, s.round}),
      GroupOf("", {editing(CM_PROPERTIES, CM_PROPERTIES, "Lastnosti")}),
      GroupOf("", {editing(CM_JOINOBJECTS, kNoBitmap, "Združitev")}),
      GroupOf("", {editing(CM_SPLITBLOCK, kNoBitmap, "Razdružitev")}),
      GroupOf("", {s.cutter}),
  };
  // Groups whose stencils were all null come back null and are skipped, so the palette closes up.
  for (CommandGroup* group : groups) {
    if (group) list->Append(group);
  }
  return list;
}

/*
 * Builds the file-button list: six groups, each with one stencil that uses its command id as its
 * bitmap index and shares the file masks. The three new-drawing commands share one caption and
 * hint.
 */
#include "shell/file_command_list.h"

#include "platform/owl/doc_manager.h"

namespace {

// A group of one file button whose bitmap is its id.
CommandGroup* FileGroup(const char* caption, uint32_t id, const char* name) {
  return new CommandGroup(caption, id, {new WinCommandStencil(id, static_cast<int>(id), name, kFileMasks)});
}

}  // namespace

std::unique_ptr<CommandGroupList> MakeFileCommandList() {
  return std::make_unique<CommandGroupList>(std::initializer_list<CommandGroup*>{
      FileGroup("Nova", owl::CM_FILENEW, "Odpri nov"),
      FileGroup("Nova", CM_NEWFROMTEMPLATE, "Odpri nov"),
      FileGroup("Nova", CM_NEWASKTEMPLATE, "Odpri nov"),
      FileGroup("Odpri", owl::CM_FILEOPEN, "Odpri"),
      FileGroup("Shrani", owl::CM_FILESAVE, "Shrani"),
      FileGroup("Tiskaj", CM_PRINTDRAWING, "Tiskaj"),
  });
}

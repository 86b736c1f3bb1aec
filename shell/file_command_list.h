#pragma once
// List 0: the file buttons of palette 0. Its commands run in the main
// frame; each only issues its menu command.

#include <memory>

#include "shell/command_group_list.h"

// Command ids of the file buttons.
inline constexpr uint32_t CM_NEWFROMTEMPLATE = 511;
inline constexpr uint32_t CM_NEWASKTEMPLATE = 512;
inline constexpr uint32_t CM_PRINTDRAWING = 24337;

std::unique_ptr<CommandGroupList> MakeFileCommandList();

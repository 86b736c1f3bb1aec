#pragma once
// Delete (616): the marked objects of a construction window leave the
// picture. They stay in their blocks, not live and not saved, and go to the
// document's undo list under one number, so that undo brings them back
// together. The command does its work as it is made and ends at once.

#include <cstdint>

#include "commands/const_win_command.h"
#include "commands/sel_modifier.h"

constexpr uint32_t CM_DELETE_SELECTION = 616;

class SelDelete : public ConstWinCommand {
 public:
  explicit SelDelete(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // Deleting changes flags only.
  bool TellsShapeChanges() const override { return true; }
};

using SelDeleteStencil = ModifierStencil<SelDelete>;

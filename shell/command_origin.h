#pragma once
// What a running command reaches through the stencil that created it: the
// window its list targets, whether it repeats, its list's end messages, and
// the bookkeeping of its group (palette button, running command, running
// mask). Stencils and their groups and lists provide it.

#include "platform/win/windef.h"

class CEHOwner;
class Command;

class CommandOrigin {
 public:
  virtual ~CommandOrigin() = default;

  // The handler list of the window in which the commands run.
  virtual CEHOwner* CommandTarget() = 0;
  virtual bool IsRepeatable() = 0;
  virtual UINT FinishMessage() = 0;
  virtual UINT QuitMessage() = 0;

  // The group's button goes down, the command becomes the group's running
  // command, and the list's running mask is recomputed.
  virtual void CommandStarted(Command& command) = 0;
  // The button goes up, the group has no running command, the mask is
  // recomputed.
  virtual void CommandEnded(Command& command) = 0;
};

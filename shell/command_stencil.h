#pragma once
// CommandStencil: one command the user can start. Its id is also its menu
// command, its hint string and usually its button bitmap. Three masks of
// kind bits decide what may run together:
//   mask1 the stencil's own kinds,
//   mask2 the kinds that may go on running when it starts,
//   mask3 the kinds that are greyed while its command runs.

#include <cstdint>

#include "model/list.h"
#include "model/vexa_string.h"
#include "shell/command_origin.h"

namespace owl {
class TCommandEnabler;
class TWindow;
}  // namespace owl

class CommandGroup;

// Kind bits of mask1.
inline constexpr uint32_t kDrawingCommand = 1;
inline constexpr uint32_t kFileCommand = 2;
inline constexpr uint32_t kEditingCommand = 4;

// The masks of the stencil families.
struct StencilMasks {
  uint32_t mask1 = 0;
  uint32_t mask2 = 0;
  uint32_t mask3 = 0;
};
inline constexpr StencilMasks kDrawingMasks{kDrawingCommand, 0, ~kDrawingCommand};
inline constexpr StencilMasks kFileMasks{kFileCommand, 0, 0x7FFFFFFF};
inline constexpr StencilMasks kEditingMasks{kEditingCommand, 0, 0x7FFFFFFF};
inline constexpr StencilMasks kNoKindMasks{0, 0, 0};

// A stencil without a palette button.
inline constexpr int kNoBitmap = -1;

class CommandStencil : public Vexa::ListNode<CommandStencil>, public CommandOrigin {
 public:
  CommandStencil(uint32_t id, int bitmap, const char* name, StencilMasks masks);

  virtual uint32_t GetId() const { return id_; }
  bool IsRepeatable() override { return false; }
  // A plain Command of this stencil, registered at the front.
  virtual Command* CreateCommand();
  // Answers the enabler with IsEnabled for the window.
  virtual void CommandEnable(owl::TCommandEnabler& enabler, owl::TWindow* window);
  virtual bool IsEnabled(owl::TWindow* window);

  CommandGroup* Group() const { return group_; }
  int Bitmap() const { return bitmap_; }
  const Vexa::String& Name() const { return name_; }
  const StencilMasks& Masks() const { return masks_; }

  // What the commands reach through their stencil.
  CEHOwner* CommandTarget() override;
  UINT FinishMessage() override;
  UINT QuitMessage() override;
  void CommandStarted(Command& command) override;
  void CommandEnded(Command& command) override;

 private:
  friend class CommandGroup;

  CommandGroup* group_ = nullptr;
  uint32_t id_;
  int bitmap_;
  Vexa::String name_;
  StencilMasks masks_;
};

// A tool button that only issues its menu command (a WinCommand). It is
// enabled while something along the window's command chain carries that
// command out.
class WinCommandStencil : public CommandStencil {
 public:
  using CommandStencil::CommandStencil;
  Command* CreateCommand() override;
  bool IsEnabled(owl::TWindow* window) override;
};

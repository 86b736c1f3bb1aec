#include "commands/const_win_command.h"

#include "commands/point_server.h"
#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

ConstWinCommand::ConstWinCommand(CommandOrigin& stencil, CEventHandler* before)
    : Command(stencil, before), window(dynamic_cast<ConstructingWindow*>(GetOwner())) {}

bool ConstWinCommand::Quit() {
  PointServerStencil::ResetDefault();
  const bool quit = Command::Quit();
  Cancel();
  return quit;
}

DBlock* ConstWinCommand::GetBlock() const { return window ? window->shownBlock : nullptr; }

void ConstWinCommand::Commit(DObject* object) {
  if (!window) return;
  // Built in place in its block: the block's spatial index takes it as new.
  if (DBlock* holder = object ? object->Owner() : nullptr) holder->MemberChanged(object);
  DObject* reported = object;
  if (window->autoMark && object) {
    DBlock* holder = object->Owner();
    if (holder && holder != GetBlock()) reported = holder;
    // The window's own unmarking: visible objects in their colours, hidden
    // ones painted over in the background. Without a back bitmap nothing
    // is drawn, and a hidden object (a construction aid while they are not
    // shown) is neither drawn nor marked.
    BackBitmapEnv paint(*window, owl::TColor(window->BackgroundRGB()));
    window->ClearSelection(paint.Env());
    paint.Env().SetColorOverride(window->selectedColor);
    if (reported->IsVisible()) window->SetMarked(paint.Env(), reported, true);
    window->Invalidate(true);
  }
  ::SendMessage(window->GetHandle(), UM_OBJECT_COMMITTED, reinterpret_cast<WPARAM>(reported),
                reinterpret_cast<LPARAM>(static_cast<Command*>(this)));
}

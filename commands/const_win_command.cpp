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
  DObject* reported = object;
  if (window->autoMark && object) {
    DBlock* holder = object->Owner();
    if (holder && holder != GetBlock()) reported = holder;
    // The background as override: unmarked objects that are not visible are
    // painted over, not left as ghosts in some default colour.
    BackBitmapEnv paint(*window, owl::TColor(window->BackgroundRGB()));
    window->ClearSelection(paint.Env());
    paint.Env().SetColorOverride(window->selectedColor);
    window->SetMarked(paint.Env(), reported, true);
    window->Invalidate(true);
  }
  ::SendMessage(window->GetHandle(), UM_OBJECT_COMMITTED, reinterpret_cast<WPARAM>(reported),
                reinterpret_cast<LPARAM>(this));
}

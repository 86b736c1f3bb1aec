/*
 * Runs a command's numbered steps. GotoStep, which NextStep, Back and Restart all go through,
 * clamps the step into the table and runs that row's handler, or calls Finish when past the last
 * row. Finish sends a repeatable command back through BackStep(2) instead of ending it. End tells
 * the stencil, sends the end message with the command as lParam, then closes; WinCommand refuses
 * End until it is marked done at once.
 */
#include "shell/command.h"

#include <algorithm>

#include "shell/cehowindow.h"

Command::Command(CommandOrigin& stencil, CEventHandler* before)
    : CEventHandler(stencil.CommandTarget(), before), stencil_(&stencil) {
  stencil_->CommandStarted(*this);
}

Command::~Command() {
  if (!ended_) stencil_->CommandEnded(*this);
}

HWND Command::Window() const {
  auto* window = dynamic_cast<CEHOWindow*>(GetOwner());
  return window ? window->GetHandle() : nullptr;
}

bool Command::Quit() { return End(QuitMessage()); }

bool Command::Finish() {
  if (stencil_->IsRepeatable() && StepTable()) return Restart() != 0;
  return End(FinishMessage());
}

bool Command::End(UINT message) {
  // Set first, so the destructor does not report the end to the stencil a second time.
  ended_ = true;
  stencil_->CommandEnded(*this);
  // The window handles the end while the command is still registered.
  if (message != 0) ::SendMessage(Window(), message, 0, reinterpret_cast<LPARAM>(this));
  Close();
  return true;
}

UINT Command::FinishMessage() { return stencil_->FinishMessage(); }

UINT Command::QuitMessage() { return stencil_->QuitMessage(); }

int Command::Start() { return GotoStep(0); }

int Command::GotoStep(int step) {
  const StepRecord* table = StepTable();
  if (!table || !IsActive()) return 0;
  // Past the end there is no record to run; it counts as the end.
  currentStep_ = std::clamp(step, 0, StepCount());
  if (currentStep_ == StepCount()) {
    Finish();
  } else {
    (this->*table[currentStep_].handler)();
  }
  return 1;
}

int Command::NextStep() { return GotoStep(currentStep_ + 1); }

int Command::Back() { return BackStep(1); }

int Command::BackStep(int mode) {
  if (!IsActive()) return 0;
  const StepRecord* table = StepTable();
  // The search starts below the current step: with back-stops at 0 and 2, Back from step 3 runs
  // step 2, and Back from step 2 runs step 0.
  --currentStep_;
  while (currentStep_ >= 0 && !(table && table[currentStep_].backStop)) --currentStep_;
  if (currentStep_ >= 0) return GotoStep(currentStep_);
  switch (mode) {
    case 1: return Quit() ? 1 : 0;
    case 2: return GotoStep(0);
    default: return 1;
  }
}

bool Command::IsFinished() { return currentStep_ == StepCount(); }

// The base has no steps: without a table GotoStep does nothing and returns 0.
int Command::StepCount() { return 0; }

const StepRecord* Command::StepTable() { return nullptr; }

int32_t Command::CurrentStepValue() {
  const StepRecord* table = StepTable();
  if (!table || currentStep_ < 0 || currentStep_ >= StepCount()) return -1;
  return table[currentStep_].value;
}

int Command::Restart() { return BackStep(2); }

WinCommand::WinCommand(UINT commandId, CommandOrigin& stencil, CEventHandler* before) : Command(stencil, before) {
  ::SendMessage(Window(), WM_COMMAND, commandId, 0);
  // Marked only after its WM_COMMAND has been handled, so an End reached during that message is
  // refused.
  SetDoneAtOnce();
}

bool WinCommand::End(UINT message) { return IsDoneAtOnce() && Command::End(message); }

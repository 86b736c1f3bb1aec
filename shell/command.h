#pragma once
// Command: an event handler that carries out one user action as numbered
// steps from a static table of its class. A step usually asks an input
// server for something and returns; the answer, a posted message, makes the
// command go to the next step, back, or quit. At its end the command sends
// its list's finish or cancel message to its window, then closes.

#include <cstdint>

#include "model/function_ref.h"
#include "shell/cevent_handler.h"
#include "shell/command_origin.h"

class Command;
class DObject;

// One row of a command class's step table.
struct StepRecord {
  void (Command::*handler)() = nullptr;
  int32_t value = 0;        // meaning belongs to the command class
  uint8_t backStop = 0;     // non-zero: Back and Restart may return here
};

// A row for a step handler of a class derived from Command.
template <class C>
constexpr StepRecord MakeStep(void (C::*handler)(), int32_t value, bool backStop) {
  return StepRecord{static_cast<void (Command::*)()>(handler), value, static_cast<uint8_t>(backStop ? 1 : 0)};
}

class Command : public CEventHandler {
 public:
  // Registers with the window that the stencil's list targets, ahead of
  // `before` or at the front. Concrete commands call Start at the end of
  // their constructor.
  explicit Command(CommandOrigin& stencil, CEventHandler* before = nullptr);
  // A command deleted without ending (its window went) leaves its group.
  ~Command() override;

  virtual bool Quit();
  virtual bool Finish();
  virtual bool End(UINT message);
  virtual UINT FinishMessage();
  virtual UINT QuitMessage();
  virtual int Start();
  // Runs the step; nothing once the command has closed (0).
  virtual int GotoStep(int step);
  virtual int NextStep();
  virtual int Back();
  // Goes back to the nearest earlier back-stop; without one, mode 1 quits,
  // mode 2 starts again at step 0, other modes leave the step negative.
  virtual int BackStep(int mode);
  virtual bool IsFinished();
  virtual int StepCount();
  virtual const StepRecord* StepTable();
  // -1 outside the table.
  virtual int32_t CurrentStepValue();
  virtual int Restart();
  // Whether the command's end means the drawing changed (an export, which
  // only reads it, does not).
  virtual bool ChangesDrawing() const { return true; }
  // Whether every object the command changed in place was told to its
  // block (DBlock::MemberChanged), as were its additions and removals: the
  // drawing is then marked modified without every block's spatial index
  // being built again.
  virtual bool TellsShapeChanges() const { return false; }
  // The drawing objects the command holds outside every block (clones it
  // edits before they replace their sources); what it builds in a block is
  // found there. None here.
  virtual void VisitHeldObjects(Vexa::FunctionRef<void(DObject&)> /*visit*/) {}

  CommandOrigin& Stencil() const { return *stencil_; }
  bool IsDoneAtOnce() const { return doneAtOnce_; }
  int CurrentStep() const { return currentStep_; }
  // The window the command is registered with; null when it has none.
  HWND Window() const;

 protected:
  void SetDoneAtOnce() { doneAtOnce_ = true; }
  // Sets the current step without running it (BackStep then searches the
  // back-stops before it).
  void StandAt(int step) { currentStep_ = step; }

 private:
  CommandOrigin* stencil_;
  bool doneAtOnce_ = false;
  bool ended_ = false;  // after End the stencil may be gone before the command
  int currentStep_ = -1;
};

// The command behind a tool button that only issues a menu command: it
// sends WM_COMMAND with its id to its window and is then finished at once.
class WinCommand : public Command {
 public:
  WinCommand(UINT commandId, CommandOrigin& stencil, CEventHandler* before = nullptr);

  // Refuses (false) while its own WM_COMMAND is still being processed.
  bool End(UINT message) override;
};

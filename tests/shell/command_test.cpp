/*
 * Tests of a single Command's life on a test window: its steps, going back, repeating and how it
 * ends. FakeStencil stands in for the origin a command reports to. The command's constructor calls
 * CommandStarted, its end calls CommandEnded, and the end message goes to the origin's target
 * window. CommandWindow records each end message with whether the command was still active and
 * still in the window's handler list. StepCommand builds a table whose step i has value i * 10 and
 * a given back-stop flag, and records the index of each step it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit.h"
#include "shell/cehowindow.h"
#include "shell/command.h"
#include "shell/program_messages.h"

namespace {

constexpr UINT CM_PRINT = 24337;

struct CommandEndSeen {
  UINT message;
  Command* command;
  bool stillActive;
  bool stillRegistered;
};

class CommandWindow : public CEHOWindow {
 public:
  CommandWindow() : CEHOWindow(nullptr) { Attr = {WS_VISIBLE, 0, 0, 0, 100, 100, 0}; }
  std::vector<CommandEndSeen> ends;
  std::vector<WPARAM> commands;
  class FakeStencil* quitDuringCommand = nullptr;
  bool quitRefused = false;

 private:
  LRESULT Finished(WPARAM, LPARAM lParam) { return Record(UM_COMMAND_FINISHED, lParam); }
  LRESULT Cancelled(WPARAM, LPARAM lParam) { return Record(UM_COMMAND_CANCELLED, lParam); }
  LRESULT Record(UINT message, LPARAM lParam) {
    auto* command = reinterpret_cast<Command*>(lParam);
    bool registered = false;
    // The command counts as registered if it is found in the window's handler list when the end
    // message arrives.
    for (CEventHandler* h = Handlers().Head(); h; h = h->Next()) registered |= h == command;
    ends.push_back({message, command, command->IsActive(), registered});
    return 1;
  }
  void CmPrint() {
    commands.push_back(CM_PRINT);
    // RunningCommand reads quitDuringCommand, so it is called only after this check; a refused
    // Quit returns false.
    if (quitDuringCommand) quitRefused = !RunningCommand()->Quit();
  }

  Command* RunningCommand();

  DECLARE_RESPONSE_TABLE(CommandWindow);
};

DEFINE_RESPONSE_TABLE1(CommandWindow, CEHOWindow)
  EV_MESSAGE(UM_COMMAND_FINISHED, Finished),
  EV_MESSAGE(UM_COMMAND_CANCELLED, Cancelled),
  EV_COMMAND(CM_PRINT, CmPrint),
END_RESPONSE_TABLE;

// A stencil as far as a command sees it.
class FakeStencil : public CommandOrigin {
 public:
  explicit FakeStencil(CEHOwner* target) : target_(target) {}
  bool repeatable = false;
  bool buttonDown = false;
  Command* running = nullptr;

  CEHOwner* CommandTarget() override { return target_; }
  bool IsRepeatable() override { return repeatable; }
  UINT FinishMessage() override { return UM_COMMAND_FINISHED; }
  UINT QuitMessage() override { return UM_COMMAND_CANCELLED; }
  void CommandStarted(Command& command) override {
    buttonDown = true;
    running = &command;
  }
  void CommandEnded(Command&) override {
    buttonDown = false;
    running = nullptr;
  }

 private:
  CEHOwner* target_;
};

// Steps with their back-stop flags given by the test; each step records its number.
class StepCommand : public Command {
 public:
  StepCommand(FakeStencil& stencil, std::vector<bool> backStops) : Command(stencil) {
    // Step i gets value i * 10, so for {true, true} step 1's CurrentStepValue is 10.
    for (size_t i = 0; i < backStops.size(); ++i) table_.push_back(MakeStep(&StepCommand::Step, static_cast<int32_t>(i * 10), backStops[i]));
  }
  std::vector<int> ran;

  int StepCount() override { return static_cast<int>(table_.size()); }
  // An empty table is reported as null, which gives the command-without-steps case.
  const StepRecord* StepTable() override { return table_.empty() ? nullptr : table_.data(); }

 private:
  void Step() { ran.push_back(CurrentStep()); }

  std::vector<StepRecord> table_;
};

// The stencil's running command, as set by CommandStarted and cleared by CommandEnded.
Command* CommandWindow::RunningCommand() { return quitDuringCommand->running; }

class Commands : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.Create()); }
  void TearDown() override {
    // Closes any command a test left active, then drains messages so closed handlers leave the
    // list.
    for (CEventHandler* h = window.Handlers().Head(); h; h = h->Next()) {
      if (h->IsActive()) h->Close();
    }
    platform::ProcessPendingMessages();
  }

  CommandWindow window;
  FakeStencil stencil{&window};
};

TEST_F(Commands, StepsRunInTurnAndTheEndIsSentBeforeTheCommandCloses) {
  // Construction alone registers the command with its stencil, but it stands at step -1 until
  // Start runs step 0.
  auto* command = new StepCommand(stencil, {true, true});
  EXPECT_TRUE(stencil.buttonDown);
  EXPECT_EQ(stencil.running, command);
  EXPECT_FALSE(command->IsFinished());
  EXPECT_EQ(command->CurrentStep(), -1);
  command->Start();
  EXPECT_EQ(command->CurrentStepValue(), 0);
  command->NextStep();
  EXPECT_EQ(command->CurrentStepValue(), 10);
  command->NextStep();
  EXPECT_EQ(command->ran, (std::vector<int>{0, 1}));
  // Running past the last step finishes the command. The end message arrives while it is still
  // active and registered, and it is deactivated afterwards.
  EXPECT_TRUE(command->IsFinished());
  ASSERT_EQ(window.ends.size(), 1u);
  EXPECT_EQ(window.ends[0].message, UM_COMMAND_FINISHED);
  EXPECT_EQ(window.ends[0].command, command);
  EXPECT_TRUE(window.ends[0].stillActive);
  EXPECT_TRUE(window.ends[0].stillRegistered);
  EXPECT_FALSE(command->IsActive());
  EXPECT_FALSE(stencil.buttonDown);
  EXPECT_EQ(stencil.running, nullptr);
  platform::ProcessPendingMessages();
  // The handler list empties only once pending messages are processed.
  EXPECT_EQ(window.Handlers().Head(), nullptr);
}

struct BackCase {
  const char* id;
  std::vector<bool> backStops;
  int reachedStep;      // where the command stands before going back
  int mode;             // 1 Back, 2 Restart, else BackStep(mode)
  int expectedStep;     // -1: none ran again
  UINT expectedEnd;     // 0: the command goes on
};

TEST_F(Commands, GoingBackFindsTheNearestEarlierBackStop) {
  // From step 2 with back-stops {true, false, false}, Back passes step 1 and reruns step 0. From
  // step 0 there is no earlier back-stop, so the command quits with UM_COMMAND_CANCELLED.
  const BackCase cases[] = {
      {"back from step 0 quits", {true, true}, 0, 1, -1, UM_COMMAND_CANCELLED},
      {"back from step 2 to the only back-stop", {true, false, false}, 2, 1, 0, 0},
      {"back from step 2 to step 1", {true, true, false}, 2, 1, 1, 0},
      {"restart with no back-stop runs step 0", {false, false}, 1, 2, 0, 0},
  };
  for (const BackCase& c : cases) {
    window.ends.clear();
    auto* command = new StepCommand(stencil, c.backStops);
    // GotoStep runs the step, so ran is cleared to keep only what going back runs.
    command->GotoStep(c.reachedStep);
    command->ran.clear();
    // Mode 1 calls Back; every other mode calls Restart.
    if (c.mode == 1) {
      command->Back();
    } else {
      command->Restart();
    }
    if (c.expectedStep >= 0) {
      EXPECT_EQ(command->ran, (std::vector<int>{c.expectedStep})) << c.id;
      EXPECT_EQ(command->CurrentStep(), c.expectedStep) << c.id;
    } else {
      EXPECT_TRUE(command->ran.empty()) << c.id;
    }
    if (c.expectedEnd) {
      ASSERT_EQ(window.ends.size(), 1u) << c.id;
      EXPECT_EQ(window.ends[0].message, c.expectedEnd) << c.id;
      EXPECT_EQ(window.ends[0].command, command) << c.id;
    } else {
      EXPECT_TRUE(window.ends.empty()) << c.id;
      command->Quit();
    }
    platform::ProcessPendingMessages();
  }
}

TEST_F(Commands, ARepeatableCommandRestartsAtItsLastBackStopWhenCompleted) {
  stencil.repeatable = true;
  auto* command = new StepCommand(stencil, {true, true, false});
  command->Start();
  command->NextStep();
  command->NextStep();
  command->ran.clear();
  // With back-stops {true, true, false}, completing step 2 reruns step 1, the last back-stop,
  // instead of ending, so no end message is sent.
  command->NextStep();  // completes: back to step 1
  EXPECT_EQ(command->ran, (std::vector<int>{1}));
  EXPECT_TRUE(window.ends.empty());
  EXPECT_TRUE(command->IsActive());
  command->Quit();
}

TEST_F(Commands, OtherBackModesLeaveTheStepNegative) {
  auto* command = new StepCommand(stencil, {false, false});
  // From step -1 with no back-stop, BackStep(3) returns 1 and leaves the step at -2, without
  // running a step or ending the command.
  EXPECT_EQ(command->BackStep(3), 1);
  EXPECT_EQ(command->CurrentStep(), -2);
  EXPECT_TRUE(command->ran.empty());
  EXPECT_TRUE(window.ends.empty());
  // A negative target runs step 0.
  command->GotoStep(-5);
  EXPECT_EQ(command->ran, (std::vector<int>{0}));
  EXPECT_EQ(command->CurrentStep(), 0);
  command->Quit();
}

TEST_F(Commands, ACommandWithoutStepsIgnoresStepsAndQuitsOnBack) {
  auto* command = new StepCommand(stencil, {});
  // With no step table, Start and NextStep return 0 and the step stays at -1.
  EXPECT_EQ(command->Start(), 0);
  EXPECT_EQ(command->NextStep(), 0);
  EXPECT_EQ(command->CurrentStep(), -1);
  command->Back();
  ASSERT_EQ(window.ends.size(), 1u);
  EXPECT_EQ(window.ends[0].message, UM_COMMAND_CANCELLED);
}

TEST_F(Commands, AWinCommandCannotBeQuitDuringItsOwnCommandAndFinishesAfterwards) {
  // The window's command handler quits its stencil's running command, as a
  // command started meanwhile would.
  window.quitDuringCommand = &stencil;
  // The WinCommand sends CM_PRINT to the window while being constructed, and CmPrint's Quit of the
  // running command is refused there.
  auto* command = new WinCommand(CM_PRINT, stencil);
  EXPECT_EQ(window.commands, (std::vector<WPARAM>{CM_PRINT}));
  EXPECT_TRUE(window.quitRefused);
  EXPECT_TRUE(window.ends.empty());
  EXPECT_TRUE(command->IsActive());
  EXPECT_TRUE(command->IsDoneAtOnce());
  // Finish then ends the command with UM_COMMAND_FINISHED and deactivates it.
  EXPECT_TRUE(command->Finish());
  ASSERT_EQ(window.ends.size(), 1u);
  EXPECT_EQ(window.ends[0].message, UM_COMMAND_FINISHED);
  EXPECT_FALSE(command->IsActive());
}

}  // namespace

// Commands on many objects take longer than a moment: while each runs,
// whenever its work lets the windows repaint, the wait cursor shows over
// the whole program, and it is gone once the command has ended.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "commands/sel_delete.h"
#include "commands/sel_move.h"
#include "model/model_messages.h"
#include "model/worker_pool.h"
#include "platform/owl/application.h"
#include "platform/win/clipboard.h"
#include "platform/win/long_work.h"
#include "shell/command_group_list.h"
#include "shell/palette_lists.h"
#include "shell/wait_for_many.h"
#include "tests/commands/commands_fixture.h"

namespace {

namespace sim = platform::simulated;

// What the work showed each time it let the windows repaint.
struct Repaints {
  static inline std::vector<bool> waitCursor;
  static void Record() {
    waitCursor.push_back(platform::WaitCursorShown());
    platform::KeepWindowsShown();
  }
};

class LongCommands : public commands_test::CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    for (size_t i = 0; i < WaitForMany::kManyObjects + 100; ++i) {
      const double x = 5 + static_cast<double>(i % 300) * 0.6, y = 5 + static_cast<double>(i / 300) * 0.5;
      AddLine(VPt(x, y), VPt(x + 2, y + 1));
    }
    Open(200, 120);
    SetFocus(Hwnd());
    EditingStencils stencils;
    stencils.move = new SelMoveStencil(CM_MOVE_SELECTION, "Linearen premik");
    stencils.erase = new SelDeleteStencil(CM_DELETE_SELECTION, "Brisanje");
    lists.Adopt(MakeEditingCommandList(stencils))->SetTarget(view.get());
    VexaView::CommandLists() = &lists;
    previous_ = SetRepaintPoll(&Repaints::Record);
    // On one worker every command here lets the windows repaint by the
    // objects it went through; on several, a paint that ends within 40 ms
    // has no need to.
    Vexa::WorkerPool::Shared().SetThreads(1);
  }
  void TearDown() override {
    Vexa::WorkerPool::Shared().SetThreads(0);
    SetRepaintPoll(previous_);
    lists.QuitAll();
    VexaView::CommandLists() = nullptr;
    platform::ProcessPendingMessages();
    PendingMovePoint.reset();
    CommandsTest::TearDown();
  }

  // A key as the keyboard sends it, modifier first, and the repaint after.
  void Key(const char* modifier, const char* key) {
    if (modifier) sim::KeyPress(Hwnd(), modifier);
    const std::string shortcut =
        modifier ? std::string(std::strcmp(modifier, "Control") == 0 ? "Ctrl+" : "Alt+") + key : key;
    sim::KeyPress(Hwnd(), shortcut.c_str(), "");
    sim::KeyRelease(Hwnd(), shortcut.c_str());
    if (modifier) sim::KeyRelease(Hwnd(), modifier);
    platform::ProcessPendingMessages();
    UpdateWindow(Hwnd());
    platform::ProcessPendingMessages();
  }

  owl::TApplication app{"vexaCAD"};  // keys pass its accelerator filter
  MCommandGroupList lists;

 private:
  RepaintPoll previous_ = nullptr;
};

TEST_F(LongCommands, ShowTheWaitCursorWhileTheyRunAndNotAfter) {
  const POINT base{100, 60}, target{110, 64};
  // Each command's input, after what leads to it (not looked at: a step of
  // the move's preview takes no longer than a moment).
  const struct {
    const char* name;
    std::function<void()> before;
    std::function<void()> input;
  } commands[] = {
      {"mark all", [] {}, [&] { Key("Control", "A"); }},
      {"copy", [] {}, [&] { Key("Control", "C"); }},
      {"move: base point", [&] { Key(nullptr, "F8"); }, [&] { Click(base); }},
      {"move: commit", [&] { Move(target); }, [&] { Click(target); }},
      {"delete", [] {}, [&] { Key(nullptr, "Del"); }},
      {"undo", [] {}, [&] { Key("Alt", "Backspace"); }},
      {"paste", [] {}, [&] { Key("Control", "V"); }},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    command.before();
    Repaints::waitCursor.clear();
    command.input();
    EXPECT_FALSE(Repaints::waitCursor.empty()) << "the work never let the windows repaint";
    EXPECT_EQ(std::count(Repaints::waitCursor.begin(), Repaints::waitCursor.end(), false), 0)
        << "of " << Repaints::waitCursor.size() << " repaints";
    EXPECT_FALSE(platform::WaitCursorShown());
  }
  EXPECT_GE(view->marked.Count(), static_cast<int32_t>(WaitForMany::kManyObjects)) << "the paste marks what it added";
  Key(nullptr, "Esc");
}

}  // namespace

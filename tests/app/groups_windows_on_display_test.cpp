// Two groups windows on one drawing on a real X display (a test X server,
// the program on the toolkit's X11 platform, the mouse and keys through
// XTest): while a cell editor is open in one window, a click on a cell of
// the other opens nothing there, and what the user types goes into the
// editor that shows the caret; the refused click beeps once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "dialogs/group_lists.h"
#include "dialogs/group_window.h"
#include "document/vexa_doc.h"
#include "model/groups/group.h"
#include "platform/beep_log.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/winuser.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"
#include "tests/common/pump_until.h"
#include "tests/common/real_x_driver.h"
#include "tests/common/x_input.h"
#include "tests/common/x_screen.h"
#include "tests/common/xvfb_server.h"
#include "x_window.h"

namespace {

using namespace std::chrono_literals;

constexpr int16_t kWidth = 256;  // the line width column
void Settle(std::chrono::milliseconds time = 200ms) {
  PumpUntil([] { return false; }, time);
}

// The screen point of the width cell on the first row of a window's grid.
POINT WidthCell(GroupWindow& window) {
  GroupPropLB& grid = window.Grid();
  int column = -1;
  for (size_t i = 0; i < grid.Columns().size(); ++i)
    if (grid.Columns()[i].id == kWidth) column = static_cast<int>(i);
  EXPECT_GE(column, 0);
  const int left = grid.LeftEdge(column) - grid.ScrollOffset();
  const int right = grid.Columns()[static_cast<size_t>(column)].right - grid.ScrollOffset();
  POINT at{(left + right) / 2, GroupLB::kRowHeight / 2};
  ClientToScreen(grid.GetHandle(), &at);
  return at;
}

class GroupsWindowsOnDisplay : public AppFixture {};

// Run by the test below in a process of its own on the test X server.
TEST_F(GroupsWindowsOnDisplay, DISABLED_KeysGoToTheEditorThatShowsTheCaret) {
  if (!real_x::RunByParent()) GTEST_SKIP() << "run by GroupsWindowsOnDisplayRun.KeysGoToTheEditorThatShowsTheCaret";
  XInput user;
  XScreen screen;
  ASSERT_TRUE(user.Ok() && screen.Ok()) << "no X display with XTest";
  StartLocal();
  ASSERT_TRUE(platform::WaitUntilOnScreen(application->Frame()->GetHandle(), 20000));
  NewNativeDrawing(*application->GetDocManager());
  platform::ProcessPendingMessages();
  auto* view = dynamic_cast<VexaView*>(CurrentDrawingView());
  ASSERT_NE(view, nullptr);
  auto* group = new Group("G");
  view->doc.groups.Append(group);

  // Two windows side by side, so that each one's cells can be clicked.
  for (int i = 0; i < 2; ++i) {
    view->HandleMessage(WM_COMMAND, kGroupWindow, 0);
    platform::ProcessPendingMessages();
  }
  ASSERT_EQ(OpenGroupWindows().size(), 2u);
  GroupWindow& first = *OpenGroupWindows()[0];
  GroupWindow& second = *OpenGroupWindows()[1];
  const HWND firstFrame = first.GetParent()->GetHandle(), secondFrame = second.GetParent()->GetHandle();
  for (HWND frame : {firstFrame, secondFrame}) ShowWindow(frame, SW_RESTORE);
  MoveWindow(firstFrame, 10, 200, 490, 300, TRUE);
  MoveWindow(secondFrame, 520, 200, 490, 300, TRUE);
  ASSERT_TRUE(platform::WaitUntilOnScreen(firstFrame, 10000));
  ASSERT_TRUE(platform::WaitUntilOnScreen(secondFrame, 10000));
  Settle();

  // A left and a right click on the second window's cell, each refused
  // with one beep, each time with an editor open in the first.
  const struct {
    const char* name;
    int button;
    double typed;
  } clicks[] = {{"left click", 1, 42}, {"right click", 3, 7}};
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.name);
    const POINT inFirst = WidthCell(first);
    user.ClickAt(inFirst.x, inFirst.y);
    ASSERT_TRUE(PumpUntil([&] { return first.Grid().EditorOpen(); })) << "no editor in the first window";
    const HWND editor = first.Grid().Editor()->GetHandle();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == editor; }));

    std::vector<UINT> beeps;
    platform::SetBeepLog(&beeps);
    const POINT inSecond = WidthCell(second);
    user.ClickAt(inSecond.x, inSecond.y, click.button);
    Settle(400ms);
    EXPECT_FALSE(second.EditorOpen()) << "the second window opened an editor of its own";
    EXPECT_EQ(beeps.size(), 1u) << "a refused click beeps once";
    EXPECT_TRUE(first.Grid().EditorOpen());
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_TRUE(PumpUntil([&] { return screen.Focus() == XWindowOf(firstFrame); }))
        << "the keyboard is not with the first window";

    user.Type(std::to_string(static_cast<int>(click.typed)));
    user.Key("Return");
    EXPECT_TRUE(PumpUntil([&] { return !first.Grid().EditorOpen() && !second.EditorOpen(); }));
    platform::SetBeepLog(nullptr);
    ASSERT_NE(group->GetProperty(kWidth), nullptr) << "the typed value went nowhere";
    EXPECT_EQ(*static_cast<double*>(group->GetProperty(kWidth)), click.typed);
    Settle();
  }
}

TEST(GroupsWindowsOnDisplayRun, KeysGoToTheEditorThatShowsTheCaret) {
  XvfbServer server("1024x768x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";
  const real_x::ChildRun run = real_x::RunTestOnDisplay(
      server.Display(), "GroupsWindowsOnDisplay.DISABLED_KeysGoToTheEditorThatShowsTheCaret", {}, 120s);
  EXPECT_TRUE(run.passed) << run.report;
}

}  // namespace

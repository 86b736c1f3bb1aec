// Windows placed in a window manager's frame (a test X server with openbox,
// the program on the toolkit's X11 platform): a window placed at a point
// has its frame's outer corner there, so that its title bar does not lie
// over what is above and left of that point. The groups window opens over
// the drawing window's top-left corner, below the main window's tool bar;
// the page navigator opens where its form puts itself, 20 pixels from the
// screen's top and right edges, with its frame.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app_fixture.h"
#include "dialogs/group_window.h"
#include "dialogs/page_navigator.h"
#include "platform/owl/doc_manager.h"
#include "platform/win/winuser.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"
#include "tests/common/pump_until.h"
#include "tests/common/real_x_driver.h"
#include "tests/common/window_manager.h"
#include "tests/common/x_screen.h"
#include "tests/common/xvfb_server.h"
#include "x_window.h"

namespace {

using namespace std::chrono_literals;

// The window's frame on the screen, once the window manager has put one
// around it and the program knows of it.
XScreen::Box FramedPlace(const XScreen& screen, HWND hwnd) {
  XScreen::Box outer;
  PumpUntil([&] {
    const XScreen::WindowId window = XWindowOf(hwnd);
    const XScreen::Box inside = screen.Placed(window);
    outer = screen.Outer(window);
    RECT known{};
    GetWindowRect(hwnd, &known);
    return window && inside.y > outer.y && known.left == outer.x && known.top == outer.y;
  }, 10s);
  return outer;
}

class FramesOnDisplay : public AppFixture {};

// Run by the test below in a process of its own on the test X server.
TEST_F(FramesOnDisplay, DISABLED_WindowsArePlacedByTheirFrames) {
  if (!real_x::RunByParent()) GTEST_SKIP() << "run by FramesOnDisplayRun.WindowsArePlacedByTheirFrames";
  XScreen screen;
  ASSERT_TRUE(screen.Ok() && screen.WindowManaged()) << "no window manager";
  StartLocal();
  ASSERT_TRUE(platform::WaitUntilOnScreen(application->Frame()->GetHandle(), 20000));
  NewNativeDrawing(*application->GetDocManager());
  platform::ProcessPendingMessages();
  auto* view = dynamic_cast<VexaView*>(CurrentDrawingView());
  ASSERT_NE(view, nullptr);
  PumpUntil([] { return false; }, 300ms);

  // The groups window over the drawing window's top-left corner.
  POINT corner{0, 0};
  ClientToScreen(view->GetHandle(), &corner);
  view->HandleMessage(WM_COMMAND, kGroupWindow, 0);
  platform::ProcessPendingMessages();
  ASSERT_EQ(OpenGroupWindows().size(), 1u);
  const HWND groups = OpenGroupWindows()[0]->GetParent()->GetHandle();
  ASSERT_TRUE(platform::WaitUntilOnScreen(groups, 10000));
  const XScreen::Box groupsFrame = FramedPlace(screen, groups);
  EXPECT_EQ(groupsFrame.x, corner.x);
  EXPECT_EQ(groupsFrame.y, corner.y) << "the frame reaches " << corner.y - groupsFrame.y << " pixels above the corner";

  // The page navigator where its form puts itself.
  view->HandleMessage(WM_COMMAND, CM_PAGE_NAVIGATOR, 0);
  platform::ProcessPendingMessages();
  auto* navigator = dynamic_cast<TGroupNavigatorFrm*>(view->Navigator());
  ASSERT_NE(navigator, nullptr);
  ASSERT_TRUE(platform::WaitUntilOnScreen(navigator->Handle(), 10000));
  const XScreen::Box navigatorFrame = FramedPlace(screen, navigator->Handle());
  EXPECT_EQ(navigatorFrame.x, GetSystemMetrics(SM_CXSCREEN) - navigator->Width() - 20);
  EXPECT_EQ(navigatorFrame.y, 20) << "the frame reaches " << 20 - navigatorFrame.y << " pixels above";

  // Moved by the program, a window keeps its frame where it is put.
  MoveWindow(groups, 300, 250, 500, 200, TRUE);
  const XScreen::Box moved = FramedPlace(screen, groups);
  EXPECT_EQ(moved.x, 300);
  EXPECT_EQ(moved.y, 250);
  SetWindowPos(groups, nullptr, 0, 0, 480, 180, SWP_NOMOVE | SWP_NOZORDER);
  const XScreen::Box resized = FramedPlace(screen, groups);
  EXPECT_EQ(resized.x, 300) << "resizing moved the window";
  EXPECT_EQ(resized.y, 250) << "resizing moved the window";
}

TEST(FramesOnDisplayRun, WindowsArePlacedByTheirFrames) {
  XvfbServer server("1280x1024x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";
  WindowManager manager(server.Display());
  if (!manager.Running()) GTEST_SKIP() << "no window manager (openbox, see tools/install-deps.sh)";
  const real_x::ChildRun run =
      real_x::RunTestOnDisplay(server.Display(), "FramesOnDisplay.DISABLED_WindowsArePlacedByTheirFrames", {}, 180s);
  EXPECT_TRUE(run.passed) << run.report;
}

}  // namespace

// The object browser on a real X display: shown already but lying under the
// main window, it comes back over it with the keyboard when the user
// chooses it again (Alt+D, typed through XTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app_fixture.h"
#include "dialogs/object_browser.h"
#include "platform/owl/doc_manager.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "tests/common/pump_until.h"
#include "tests/common/real_x_driver.h"
#include "tests/common/x_input.h"
#include "tests/common/x_screen.h"
#include "tests/common/xvfb_server.h"
#include "x_window.h"

namespace {

using namespace std::chrono_literals;

// The X window that shows a top-level window of the program.
// Whether upper lies above lower on the screen.
bool Above(const XScreen& screen, XScreen::WindowId upper, XScreen::WindowId lower) {
  const std::vector<XScreen::WindowId> order = screen.TopLevels();
  const auto up = std::find(order.begin(), order.end(), upper), low = std::find(order.begin(), order.end(), lower);
  return up != order.end() && low != order.end() && up > low;
}

class ObjectBrowserOnDisplay : public AppFixture {};

// Run by the test below in a process of its own on the test X server.
TEST_F(ObjectBrowserOnDisplay, DISABLED_ChosenAgainItComesOverTheMainWindow) {
  if (!real_x::RunByParent()) GTEST_SKIP() << "run by ObjectBrowserOnDisplayRun.ChosenAgainItComesOverTheMainWindow";
  XInput user;
  XScreen screen;
  ASSERT_TRUE(user.Ok() && screen.Ok()) << "no X display with XTest";
  StartLocal();
  NewNativeDrawing(*application->GetDocManager());
  platform::ProcessPendingMessages();
  owl::TWindow* view = CurrentDrawingView();
  ASSERT_NE(view, nullptr);
  const HWND frame = application->Frame()->GetHandle();
  ASSERT_TRUE(platform::WaitUntilOnScreen(frame, 20000));
  RECT client{};
  GetClientRect(view->GetHandle(), &client);
  POINT inView{client.right - 30, client.bottom - 30};
  ClientToScreen(view->GetHandle(), &inView);

  // The user opens the browser from the drawing.
  user.ClickAt(inView.x, inView.y);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == view->GetHandle(); }));
  user.Key("alt+d");
  ASSERT_TRUE(PumpUntil([] { return ObjectBrowser() && ObjectBrowser()->Visible(); })) << "the browser did not show";
  const HWND browser = ObjectBrowser()->Handle();
  ASSERT_TRUE(platform::WaitUntilOnScreen(browser, 10000));
  const XScreen::WindowId shownBrowser = XWindowOf(browser), shownFrame = XWindowOf(frame);
  ASSERT_TRUE(shownBrowser && shownFrame);
  ASSERT_TRUE(PumpUntil([&] { return Above(screen, shownBrowser, shownFrame); }));

  // The main window comes up over it, as a window manager brings up the
  // window the user clicks in, and the user goes on in the drawing.
  SetForegroundWindow(frame);
  ASSERT_TRUE(PumpUntil([&] { return Above(screen, shownFrame, shownBrowser); }));
  user.ClickAt(inView.x, inView.y);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == view->GetHandle() && screen.Focus() == shownFrame; }));

  // Chosen again, the browser comes over the main window with the keys.
  user.Key("alt+d");
  EXPECT_TRUE(PumpUntil([&] { return Above(screen, shownBrowser, shownFrame); })) << "the browser stayed under";
  EXPECT_TRUE(PumpUntil([&] { return screen.Focus() == shownBrowser; })) << "the browser did not get the keyboard";
  EXPECT_TRUE(PumpUntil([] { return GetFocus() == ObjectBrowser()->ObjectTree->Handle(); }));
  ObjectBrowser()->CloseButtonClick(nullptr);
}

TEST(ObjectBrowserOnDisplayRun, ChosenAgainItComesOverTheMainWindow) {
  XvfbServer server("1024x768x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";
  const real_x::ChildRun run = real_x::RunTestOnDisplay(
      server.Display(), "ObjectBrowserOnDisplay.DISABLED_ChosenAgainItComesOverTheMainWindow", {}, 120s);
  EXPECT_TRUE(run.passed) << run.report;
}

}  // namespace

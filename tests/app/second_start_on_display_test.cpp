// A second start of the program on a real X display, while another
// program's window covers the running one and has the keyboard: the second
// start shows no window and ends, and the running program comes to the
// front, on the screen as the X server keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/toolkit.h"
#include "second_instance_fixture.h"
#include "tests/common/pump_until.h"
#include "tests/common/real_x_driver.h"
#include "tests/common/x_input.h"
#include "tests/common/x_screen.h"
#include "tests/common/xvfb_server.h"

namespace second_start_test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kCoverColour = 0x00FF00;

// Waits until the condition holds or the time is up, serving nothing: for
// a thread other than the program's.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit = 5000ms) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// The index of the window in the bottom-to-top order of the screen.
long StackPlace(const XScreen& screen, XScreen::WindowId window) {
  const std::vector<XScreen::WindowId> order = screen.TopLevels();
  return std::find(order.begin(), order.end(), window) - order.begin();
}

class SecondStartOnDisplay : public SecondInstance {
 protected:
  // The linked program started again without files, not served meanwhile:
  // for a thread other than the program's. Its exit status, -1 when it did
  // not end in time.
  int RunSecondUnserved() {
    const std::string program = (folder / "vexacad").string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (!WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, 60000ms)) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Run by the test below in a process of its own on a real display.
TEST_F(SecondStartOnDisplay, DISABLED_OnTheDisplay) {
  if (!real_x::RunByParent()) GTEST_SKIP() << "run by SecondStartOnDisplayRun.ComesToTheFront";
  XScreen screen;
  ASSERT_TRUE(screen.Ok());
  LinkProgram();
  Start();
  const HWND frame = application->Frame()->GetHandle();
  XScreen::WindowId shown = 0;
  ASSERT_TRUE(PumpUntil([&] { return (shown = screen.Find("vexaCAD")) != 0; })) << "the main window never showed";
  RECT area{};
  GetWindowRect(frame, &area);
  const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;

  const XScreen::WindowId cover = screen.Cover(0, 0, 1280, 1024, kCoverColour);
  ASSERT_NE(cover, 0u);
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() != frame; }));
  ASSERT_EQ(screen.Focus(), cover);
  ASSERT_EQ(screen.Pixels(x, y, 1, 1), std::vector<uint32_t>{kCoverColour});

  screen.WatchMaps();
  EXPECT_EQ(RunSecond({}), 0);
  const std::vector<XScreen::WindowId> mapped = screen.MappedSinceWatch();
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == frame; })) << "the program did not come to the front";

  // Above the other window, with the keyboard, and seen.
  EXPECT_GT(StackPlace(screen, shown), StackPlace(screen, cover));
  EXPECT_EQ(screen.Focus(), shown);
  EXPECT_TRUE(PumpUntil([&] { return screen.Pixels(x, y, 1, 1) != std::vector<uint32_t>{kCoverColour}; }));
  for (XScreen::WindowId window : mapped) ADD_FAILURE() << "the second start showed \"" << screen.Name(window) << "\"";
  EXPECT_TRUE(application->GetDocManager()->GetDocList().empty());
  screen.Uncover(cover);

  // Again while the program waits for its Open dialog: the dialog comes
  // along above the main window and takes the keyboard.
  XInput user;
  ASSERT_TRUE(user.Ok());
  platform::SetFileDialogResponder(nullptr);
  std::atomic<bool> done{false};
  XScreen::WindowId dialog = 0, covering = 0;
  int status = -1;
  bool focused = false;
  long places[3] = {};
  std::thread other([&] {
    XScreen view;
    if (WaitUntil([&] { return (dialog = view.Find("Odpri")) != 0; }, 10000ms)) {
      covering = view.Cover(0, 0, 1280, 1024, kCoverColour);
      status = RunSecondUnserved();
      focused = WaitUntil([&] { return view.Focus() == dialog; });
      places[0] = StackPlace(view, covering);
      places[1] = StackPlace(view, shown);
      places[2] = StackPlace(view, dialog);
      view.Uncover(covering);
    }
    user.Key("Escape");
    done = true;
  });
  application->Frame()->HandleMessage(WM_COMMAND, owl::CM_FILEOPEN, 0);
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 60000ms));
  other.join();
  ASSERT_NE(dialog, 0u) << "the Open dialog never showed";
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(focused) << "the Open dialog did not get the keyboard";
  EXPECT_GT(places[1], places[0]) << "the main window stayed under the other window";
  EXPECT_GT(places[2], places[1]) << "the Open dialog went under the main window";
}

TEST(SecondStartOnDisplayRun, ComesToTheFront) {
  XvfbServer server("1280x1024x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";
  const real_x::ChildRun run = real_x::RunTestOnDisplay(server.Display(), "SecondStartOnDisplay.DISABLED_OnTheDisplay", {}, 180s);
  EXPECT_TRUE(run.passed) << run.report;
}

}  // namespace
}  // namespace second_start_test

// A long command on a real X display: another program's window that goes
// away while the program marks a large drawing uncovers the drawing
// window's own picture on the screen before the command has ended, and
// the wait cursor is up meanwhile. A child process runs the program on a
// test X server (Xvfb, the xcb platform), with no window manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "document/vexa_doc.h"
#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/model_messages.h"
#include "model/objects/d_line.h"
#include "platform/owl/doc_manager.h"
#include "platform/toolkit.h"
#include "platform/win/long_work.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "shell/vexa_frame.h"
#include "shell/vexa_manager.h"
#include "shell/vexa_mdi.h"
#include "shell/vexa_view.h"
#include "shell/wait_for_many.h"
#include "tests/common/context_pixels.h"
#include "tests/common/real_x_driver.h"
#include "tests/common/x_input.h"
#include "tests/common/x_screen.h"
#include "tests/common/xvfb_server.h"

namespace long_work_test {
namespace {

using Clock = std::chrono::steady_clock;
using Image = std::vector<uint32_t>;  // 0x00RRGGBB, row by row

constexpr UINT kSelectAll = 625;
constexpr UINT kCopy = 406;
constexpr uint32_t kCoverColour = 0x00FF00;

template <class Done>
bool WaitUntil(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
  const auto end = Clock::now() + limit;
  for (;;) {
    platform::ProcessPendingMessages();
    if (done()) return true;
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void Settle(std::chrono::milliseconds time = std::chrono::milliseconds(100)) {
  WaitUntil([] { return false; }, time);
}

// The other program's window, taken away by the first chance the work
// gives the windows to repaint; then the screen is read at every later
// chance until it no longer shows the window gone (or five seconds passed).
struct Uncovering {
  static inline XScreen* server = nullptr;
  static inline XScreen::WindowId cover = 0;
  static inline HWND window = nullptr;
  static inline RECT part{};  // of the window's client area
  static inline RECT area{};  // the same on the screen
  static inline Image shown;  // by the server
  static inline Image own;    // the window's pixels there meanwhile
  static inline bool waitCursor = false;
  static inline Clock::time_point uncovered;
  static void AtRepaint() {
    if (!server) return;
    if (cover) {
      server->Uncover(cover);
      cover = 0;
      uncovered = Clock::now();
      waitCursor = platform::WaitCursorShown();
    }
    // The work goes on after this chance; the server's exposures reach
    // the program meanwhile.
    while (Clock::now() - uncovered < std::chrono::seconds(5)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      platform::KeepWindowsShown();
      shown = server->Pixels(area.left, area.top, area.right - area.left, area.bottom - area.top);
      if (std::find(shown.begin(), shown.end(), kCoverColour) == shown.end()) break;
    }
    HDC dc = GetDC(window);
    own = ReadPixels(dc, part);
    ReleaseDC(window, dc);
    server = nullptr;
  }
};

class LongWorkOnDisplay : public AppFixture {};

// Run by the test below in a process of its own on a test X server.
TEST_F(LongWorkOnDisplay, DISABLED_MarkingALargeDrawing) {
  if (!real_x::RunByParent()) GTEST_SKIP() << "run by LongWorkOnDisplayRun.UncoveredWindowShowsItsPicture";
  XScreen server;
  ASSERT_TRUE(server.Ok());
  StartLocal();
  HWND frame = application->Frame()->GetHandle();
  ASSERT_TRUE(platform::WaitUntilOnScreen(frame, 10000));
  auto* doc = dynamic_cast<VexaDoc*>(NewNativeDrawing(*application->GetDocManager()));
  ASSERT_NE(doc, nullptr);
  Settle();
  auto* view = dynamic_cast<VexaView*>(CurrentDrawingView());
  ASSERT_NE(view, nullptr);
  // Short lines over the whole sheet, more than a moment's work.
  XBlock* top = doc->OwnBlocks()->First();
  const BoundingBox sheet = top->extent;
  const size_t lines = WaitForMany::kManyObjects + 1000;
  for (size_t i = 0; i < lines; ++i) {
    const double x = sheet.min.x + (sheet.max.x - sheet.min.x) * static_cast<double>(i % 250) / 250;
    const double y = sheet.min.y + (sheet.max.y - sheet.min.y) * static_cast<double>(i / 250) / (lines / 250.0);
    top->Add(std::make_unique<DLine>(VPt(x, y), VPt(x + 1.5, y + 0.7)));
  }
  view->reRender = true;
  InvalidateRect(view->GetHandle(), nullptr, TRUE);

  // The middle of the drawing window, as it shows before the command (a
  // busy machine takes a while to draw it and to show it).
  RECT client{};
  GetClientRect(view->GetHandle(), &client);
  const RECT part{client.right / 4, client.bottom / 4, client.right / 2, client.bottom / 2};
  const int width = part.right - part.left, height = part.bottom - part.top;
  POINT corner{part.left, part.top};
  ClientToScreen(view->GetHandle(), &corner);
  const RECT onScreen{corner.x, corner.y, corner.x + width, corner.y + height};
  ASSERT_TRUE(WaitUntil([&] {
    HDC dc = GetDC(view->GetHandle());
    const Image drawn = ReadPixels(dc, part);
    ReleaseDC(view->GetHandle(), dc);
    return !view->reRender && server.Pixels(onScreen.left, onScreen.top, width, height) == drawn;
  }, std::chrono::seconds(30))) << "the screen shows the window's picture";

  Uncovering::cover = server.Cover(onScreen.left, onScreen.top, width, height, kCoverColour);
  ASSERT_NE(Uncovering::cover, 0u);
  ASSERT_TRUE(WaitUntil([&] {
    const Image covered = server.Pixels(onScreen.left, onScreen.top, width, height);
    return !covered.empty() && std::count(covered.begin(), covered.end(), kCoverColour) == width * height;
  })) << "the other window shows";
  Uncovering::server = &server;
  Uncovering::window = view->GetHandle();
  Uncovering::part = part;
  Uncovering::area = onScreen;
  const RepaintPoll previous = SetRepaintPoll(&Uncovering::AtRepaint);
  SetFocus(view->GetHandle());
  PostMessage(view->GetHandle(), WM_COMMAND, kSelectAll, 0);
  WaitUntil([&] { return view->marked.Count() > 0 && Uncovering::server == nullptr; }, std::chrono::seconds(60));
  SetRepaintPoll(previous);
  Uncovering::server = nullptr;

  EXPECT_EQ(view->marked.Count(), static_cast<int32_t>(lines));
  EXPECT_TRUE(Uncovering::waitCursor) << "the wait cursor while the command runs";
  EXPECT_FALSE(platform::WaitCursorShown()) << "and not after";
  ASSERT_FALSE(Uncovering::shown.empty()) << "the command never gave the windows a chance to repaint";
  EXPECT_TRUE(Uncovering::shown == Uncovering::own) << "the uncovered part shows "
                                           << std::count(Uncovering::shown.begin(), Uncovering::shown.end(), kCoverColour)
                                           << " pixels of the window gone, not the drawing window's picture";
}

// The user's click and key given while a paste works, from the first
// chance the work gives the windows to repaint: taken in then, applied
// once the work has ended.
struct TypingAhead {
  static inline XInput* user = nullptr;
  static inline POINT click{};  // on the screen
  static inline bool given = false;
  static void AtRepaint() {
    if (!user) return platform::KeepWindowsShown();
    user->ClickAt(click.x, click.y);
    user->Key("F3");
    user = nullptr;
    given = true;
    // The server's events reach the program while the work goes on.
    for (int i = 0; i < 25; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      platform::KeepWindowsShown();
    }
  }
};

// Run by the test below in a process of its own on a test X server.
TEST_F(LongWorkOnDisplay, DISABLED_InputGivenDuringAPaste) {
  if (!real_x::RunByParent()) GTEST_SKIP() << "run by LongWorkOnDisplayRun.InputGivenDuringAPasteIsAppliedAfterIt";
  XInput user;
  ASSERT_TRUE(user.Ok());
  StartLocal();
  ASSERT_TRUE(platform::WaitUntilOnScreen(application->Frame()->GetHandle(), 10000));
  auto* doc = dynamic_cast<VexaDoc*>(NewNativeDrawing(*application->GetDocManager()));
  ASSERT_NE(doc, nullptr);
  Settle();
  auto* view = dynamic_cast<VexaView*>(CurrentDrawingView());
  ASSERT_NE(view, nullptr);
  XBlock* top = doc->OwnBlocks()->First();
  const BoundingBox sheet = top->extent;
  const double width = sheet.max.x - sheet.min.x, height = sheet.max.y - sheet.min.y;
  const size_t lines = WaitForMany::kManyObjects + 1000;
  for (size_t i = 0; i < lines; ++i) {
    const double x = sheet.min.x + width * static_cast<double>(i % 250) / 250;
    const double y = sheet.min.y + height * static_cast<double>(i / 250) / (lines / 250.0);
    top->Add(std::make_unique<DLine>(VPt(x, y), VPt(x + 1.5, y + 0.7)));
  }
  const DObject* lastSource = top->Members().Tail();
  PostMessage(view->GetHandle(), WM_COMMAND, kSelectAll, 0);
  PostMessage(view->GetHandle(), WM_COMMAND, kCopy, 0);
  ASSERT_TRUE(WaitUntil([&] { return view->marked.Count() == static_cast<int32_t>(lines); }, std::chrono::seconds(60)));
  Settle();
  // Zoomed into the sheet's lower left, where F3 shows the whole sheet.
  view->ZoomToBox(BoundingBox(sheet.min, VPt(sheet.min.x + width / 8, sheet.min.y + height / 8)));
  ASSERT_TRUE(WaitUntil([&] { return !view->fitWhole && !view->reRender; }, std::chrono::seconds(30)));
  RECT client{};
  GetClientRect(view->GetHandle(), &client);
  const owl::TPoint inView(client.right / 2, client.bottom / 2);
  const VPt clicked = view->ScreenToWorld(inView);
  POINT onScreen{inView.x, inView.y};
  ClientToScreen(view->GetHandle(), &onScreen);
  // A click in the drawing gives the program the keyboard, as a user's does.
  user.ClickAt(onScreen.x + client.right / 4, onScreen.y);
  Settle();
  ASSERT_EQ(GetFocus(), view->GetHandle());

  TypingAhead::user = &user;
  TypingAhead::click = onScreen;
  const RepaintPoll previous = SetRepaintPoll(&TypingAhead::AtRepaint);
  user.Key("ctrl+v");
  // The pasted copies follow the sources; the move puts each one's moved
  // clone in its place.
  const DLine* placed = nullptr;
  WaitUntil([&] {
    placed = dynamic_cast<const DLine*>(lastSource->Next());
    return view->fitWhole && placed && placed->IsLive() && placed->t1.x != sheet.min.x;
  }, std::chrono::seconds(60));
  SetRepaintPoll(previous);
  ASSERT_TRUE(TypingAhead::given) << "the paste never let the windows repaint";
  ASSERT_NE(placed, nullptr) << "nothing pasted";
  EXPECT_EQ(view->marked.Count(), static_cast<int32_t>(lines)) << "the click unmarked the pasted objects";
  // Placed where the click was, as the view showed it then: the lines' box
  // from its lower left corner to the click (give or take the snap).
  const VPt moved = placed->t1 - sheet.min;
  const VPt expected = clicked - sheet.min;
  EXPECT_NEAR(moved.x, expected.x, width / 64) << "placed at " << moved.x << ", " << moved.y;
  EXPECT_NEAR(moved.y, expected.y, height / 64) << "placed at " << moved.x << ", " << moved.y;
  EXPECT_TRUE(view->fitWhole) << "F3 after the click shows the whole sheet";
}

TEST(LongWorkOnDisplayRun, InputGivenDuringAPasteIsAppliedAfterIt) {
  XvfbServer server("1280x1024x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";
  const real_x::ChildRun run =
      real_x::RunTestOnDisplay(server.Display(), "LongWorkOnDisplay.DISABLED_InputGivenDuringAPaste", {}, std::chrono::seconds(300));
  EXPECT_TRUE(run.passed) << run.report;
}

TEST(LongWorkOnDisplayRun, UncoveredWindowShowsItsPicture) {
  XvfbServer server("1280x1024x24", true);
  if (server.Display().empty()) GTEST_SKIP() << "no test X server (Xvfb, see tools/install-deps.sh)";
  const real_x::ChildRun run =
      real_x::RunTestOnDisplay(server.Display(), "LongWorkOnDisplay.DISABLED_MarkingALargeDrawing", {}, std::chrono::seconds(240));
  EXPECT_TRUE(run.passed) << run.report;
}

}  // namespace
}  // namespace long_work_test

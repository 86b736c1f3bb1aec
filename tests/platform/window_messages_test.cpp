/*
 * Tests of the window-messaging layer, run through the RecordingWindows fixture. MakeWindow
 * creates windows, On installs a handler for one message, and Seen returns the recorded messages
 * in the order they arrived. ClearLog empties that record so that a check only sees what came
 * after it. ProcessPendingMessages drains the queue, while PumpUntil pumps until a predicate holds
 * or its limit runs out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/message_box.h"
#include "platform/toolkit.h"
#include "tests/platform/window_fixture.h"

namespace vexa_test {
namespace {

// Private message ids above WM_USER, so no system message the fixture records can be mistaken for
// them.
constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kThird = WM_USER + 3;

using Messages = RecordingWindows;

// SendMessage calls the procedure at once, while the two posts wait in the queue, so only kSecond
// is recorded before the loop runs. After the loop the log reads kSecond, kFirst, kThird.
TEST_F(Messages, SendRunsAtOncePostWaitsForTheLoopInOrder) {
  HWND w = MakeWindow({0, 0, 50, 50});
  PostMessage(w, kFirst, 1, 0);
  // No handler is installed for kSecond, and the send yields 0.
  EXPECT_EQ(SendMessage(w, kSecond, 2, 0), 0);
  PostMessage(w, kThird, 3, 0);
  ASSERT_EQ(Seen(kFirst, kThird).size(), 1u);
  platform::ProcessPendingMessages();
  std::vector<Recorded> seen = Seen(kFirst, kThird);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].message, kSecond);
  EXPECT_EQ(seen[1].message, kFirst);
  EXPECT_EQ(seen[2].message, kThird);
}

TEST_F(Messages, SendReturnsTheResultOfTheWindowProcedure) {
  HWND w = MakeWindow({0, 0, 50, 50});
  // The handler adds wParam and lParam, so 40 and 2 give 42.
  On(kFirst, [](HWND, WPARAM wp, LPARAM lp) { return static_cast<LRESULT>(wp + static_cast<WPARAM>(lp)); });
  EXPECT_EQ(SendMessage(w, kFirst, 40, 2), 42);
}

TEST_F(Messages, PostedMessagesAreDeliveredInsideAModalLoop) {
  HWND w = MakeWindow({0, 0, 50, 50});
  int modalResult = 0;
  bool insideModal = false;
  bool secondSeenInsideModal = false;
  // kFirst's handler enters a nested modal loop. kSecond is still queued, so that nested loop
  // delivers it while insideModal is true. EndModalLoop(7) then makes RunModalLoop return 7.
  On(kFirst, [&](HWND, WPARAM, LPARAM) {
    insideModal = true;
    modalResult = platform::RunModalLoop();
    insideModal = false;
    return std::optional<LRESULT>(0);
  });
  On(kSecond, [&](HWND, WPARAM, LPARAM) {
    secondSeenInsideModal = insideModal;
    platform::EndModalLoop(7);
    return std::optional<LRESULT>(0);
  });
  PostMessage(w, kFirst, 0, 0);
  PostMessage(w, kSecond, 0, 0);
  platform::ProcessPendingMessages();
  EXPECT_TRUE(secondSeenInsideModal);
  EXPECT_EQ(modalResult, 7);
}

TEST_F(Messages, MessagesPostedToADestroyedWindowAreDropped) {
  HWND w = MakeWindow({0, 0, 50, 50});
  PostMessage(w, kFirst, 0, 0);
  DestroyWindow(w);
  // Drops the destroy messages, so an empty Seen(kFirst) can only mean the queued kFirst was never
  // delivered.
  ClearLog();
  platform::ProcessPendingMessages();
  EXPECT_TRUE(Seen(kFirst).empty());
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(PostMessage(w, kFirst, 0, 0));
}

TEST_F(Messages, DestroyingSendsDestroyToParentFirstAndNcDestroyToChildrenFirst) {
  HWND parent = MakeWindow({0, 0, 100, 100});
  HWND child = MakeWindow({10, 10, 20, 20}, parent);
  ClearLog();
  DestroyWindow(parent);
  // WM_DESTROY goes to the parent before the child, and WM_NCDESTROY goes to the child before the
  // parent. The child dies along with its parent.
  std::vector<Recorded> seen = Seen(WM_DESTROY);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].hwnd, parent);
  EXPECT_EQ(seen[1].hwnd, child);
  seen = Seen(WM_NCDESTROY);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].hwnd, child);
  EXPECT_EQ(seen[1].hwnd, parent);
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(Messages, PaintComesOnlyWhenTheQueueIsEmptyWithTheInvalidRegion) {
  HWND w = MakeWindow({0, 0, 100, 80});
  // Drains what creating the window queued, so that only the paint caused by the invalidations
  // below is recorded.
  platform::ProcessPendingMessages();
  ClearLog();
  RECT painted{};
  On(WM_PAINT, [&](HWND hwnd, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    painted = ps.rcPaint;
    EndPaint(hwnd, &ps);
    return std::optional<LRESULT>(0);
  });
  RECT a{10, 10, 20, 20};
  RECT b{30, 15, 40, 25};
  // The two invalidations are interleaved with posts, yet a single WM_PAINT arrives after both
  // posted messages. Its rcPaint bounds both rects: {10,10,20,20} and {30,15,40,25} give
  // {10,10,40,25}.
  InvalidateRect(w, &a, FALSE);
  PostMessage(w, kFirst, 0, 0);
  InvalidateRect(w, &b, FALSE);
  PostMessage(w, kSecond, 0, 0);
  platform::ProcessPendingMessages();
  std::vector<Recorded> seen = Seen(WM_PAINT, kSecond);
  std::vector<UINT> order;
  for (const Recorded& r : seen) {
    // Keeps only the three ids of interest, so other recorded messages stay out of the order.
    if (r.message == WM_PAINT || r.message == kFirst || r.message == kSecond) order.push_back(r.message);
  }
  EXPECT_EQ(order, (std::vector<UINT>{kFirst, kSecond, WM_PAINT}));
  EXPECT_EQ(painted.left, 10);
  EXPECT_EQ(painted.top, 10);
  EXPECT_EQ(painted.right, 40);
  EXPECT_EQ(painted.bottom, 25);
  RECT update;
  // BeginPaint and EndPaint validated the region, so no update rect remains.
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
}

TEST_F(Messages, UpdateWindowPaintsAtOnceAndAValidatedRegionIsNotPainted) {
  HWND w = MakeWindow({0, 0, 100, 80});
  platform::ProcessPendingMessages();
  ClearLog();
  InvalidateRect(w, nullptr, FALSE);
  // UpdateWindow delivers WM_PAINT itself, without the loop. A rect that is invalidated and then
  // validated again leaves nothing to paint, so the count stays at 1.
  UpdateWindow(w);
  EXPECT_EQ(Seen(WM_PAINT).size(), 1u);
  RECT r{0, 0, 5, 5};
  InvalidateRect(w, &r, FALSE);
  ValidateRect(w, &r);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Seen(WM_PAINT).size(), 1u);
}

TEST_F(Messages, TimersPostUntilKilled) {
  HWND w = MakeWindow({0, 0, 50, 50});
  // Timer id 5 every 10. Each WM_TIMER carries the id in wParam.
  SetTimer(w, 5, 10, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Seen(WM_TIMER).size() >= 2; }));
  EXPECT_EQ(Seen(WM_TIMER)[0].wParam, 5u);
  EXPECT_TRUE(KillTimer(w, 5));
  size_t count = Seen(WM_TIMER).size();
  // A predicate that never holds makes this pump for its whole limit of 40. No WM_TIMER may arrive
  // once the timer is killed, and a second KillTimer fails.
  PumpUntil([] { return false; }, 40);
  EXPECT_EQ(Seen(WM_TIMER).size(), count);
  EXPECT_FALSE(KillTimer(w, 5));
}

TEST_F(Messages, FocusMovesWithKillAndSetFocus) {
  HWND a = MakeWindow({0, 0, 50, 50});
  HWND b = MakeWindow({60, 0, 110, 50});
  // Focus is cleared first, so SetFocus(a) reports no previous focus. Next, a gets WM_KILLFOCUS
  // with b in wParam, and b gets WM_SETFOCUS with a in wParam. Destroying the focused window
  // leaves no focus.
  SetFocus(nullptr);
  ClearLog();
  EXPECT_EQ(SetFocus(a), nullptr);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  std::vector<Recorded> seen = Seen(WM_SETFOCUS, WM_KILLFOCUS);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].hwnd, a);
  EXPECT_EQ(seen[0].message, WM_SETFOCUS);
  EXPECT_EQ(seen[1].hwnd, a);
  EXPECT_EQ(seen[1].message, WM_KILLFOCUS);
  EXPECT_EQ(seen[1].wParam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(seen[2].hwnd, b);
  EXPECT_EQ(seen[2].wParam, reinterpret_cast<WPARAM>(a));
  DestroyWindow(b);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Messages, CoordinatesFollowTheParentChain) {
  HWND top = MakeWindow({100, 50, 400, 350});
  HWND child = MakeWindow({10, 20, 110, 120}, top);
  POINT p{1, 2};
  // The child sits at (10,20) inside top at (100,50), so (1,2) maps to screen (111,72). In top's
  // client coordinates that point is (11,22). The window rect starts at 100+10=110 and ends at
  // 50+120=170, and the client rect is 100 by 100.
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 111);
  EXPECT_EQ(p.y, 72);
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 22);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.bottom, 170);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 100);
}

TEST_F(Messages, MoveWindowSendsSizeAndEnableShowReportThePreviousState) {
  HWND w = MakeWindow({0, 0, 50, 50});
  ClearLog();
  MoveWindow(w, 5, 5, 70, 30, FALSE);
  std::vector<Recorded> sizes = Seen(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  // WM_SIZE packs width 70 in the low word and height 30 in the high word.
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(70, 30));
  // EnableWindow and ShowWindow return the previous state. Enabled means disabling returns FALSE,
  // and re-enabling then returns TRUE. Each change sends WM_ENABLE. Visible means hiding returns
  // TRUE, and showing a hidden window returns FALSE.
  EXPECT_FALSE(EnableWindow(w, FALSE));
  EXPECT_TRUE(EnableWindow(w, TRUE));
  EXPECT_EQ(Seen(WM_ENABLE).size(), 2u);
  EXPECT_TRUE(ShowWindow(w, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_FALSE(ShowWindow(w, SW_SHOW));
}

TEST_F(Messages, StandardCursorsAndSystemValues) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(cross, nullptr);
  EXPECT_NE(arrow, cross);
  SetCursor(arrow);
  // SetCursor returns the cursor it replaces.
  EXPECT_EQ(SetCursor(cross), arrow);
  EXPECT_EQ(GetCursor(), cross);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
}

}  // namespace
}  // namespace vexa_test

namespace vexa_test {
namespace {

// Takes the place of a shown message box. It records each text and caption and answers IDOK.
class RecordedBoxes : public platform::MessageBoxResponder {
 public:
  int Answer(HWND, std::string_view text, std::string_view caption, UINT) override {
    texts.emplace_back(text);
    captions.emplace_back(caption);
    return IDOK;
  }
  std::vector<std::string> texts;
  std::vector<std::string> captions;
};

// The throwing handler must not stop the loop. Its message becomes the box text with caption
// "Napaka", and WM_USER+2 is still delivered afterwards. The previous responder is restored at the
// end.
TEST_F(Messages, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
  RecordedBoxes boxes;
  platform::MessageBoxResponder* previous = platform::SetMessageBoxResponder(&boxes);
  HWND w = MakeWindow({0, 0, 50, 50});
  On(WM_USER + 1, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> { throw std::runtime_error("Reading : EOF detected!"); });
  PostMessage(w, WM_USER + 1, 0, 0);
  PostMessage(w, WM_USER + 2, 0, 0);
  EXPECT_TRUE(PumpUntil([&] { return !Seen(WM_USER + 2).empty(); }));
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Reading : EOF detected!"});
  EXPECT_EQ(boxes.captions, std::vector<std::string>{"Napaka"});
  platform::SetMessageBoxResponder(previous);
}

}  // namespace
}  // namespace vexa_test

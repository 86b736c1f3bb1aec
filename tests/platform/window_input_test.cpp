/*
 * Drives windows of the recording fixture with simulated mouse and key input and checks the
 * messages that arrive: their client or screen points, key flags, the key state a handler reads
 * while it runs, and the order of input against posted messages and timers. Each test clears the
 * log after its windows are made, so only the input under test is counted. A last test replaces
 * the message box with a responder that answers in place of the user and restores the one before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/simulated_input.h"
#include "platform/win/long_work.h"
#include "tests/platform/window_fixture.h"

namespace vexa_test {
namespace {

namespace sim = platform::simulated;
using Input = RecordingWindows;

TEST_F(Input, MouseClickArrivesWithClientPointAndKeyFlags) {
  // The double-click class is needed: a class without CS_DBLCLKS gets a second press in place of
  // WM_LBUTTONDBLCLK, as a later test shows.
  HWND w = MakeWindow({20, 30, 220, 230}, nullptr, WS_VISIBLE, kDoubleClickClass);
  platform::ProcessPendingMessages();
  SHORT leftDuringDown = 0;
  // Read inside the handler because the key state follows the message being handled.
  On(WM_LBUTTONDOWN, [&](HWND, WPARAM, LPARAM) {
    leftDuringDown = GetKeyState(VK_LBUTTON);
    return std::optional<LRESULT>(0);
  });
  ClearLog();
  sim::MousePress(w, {12, 34}, sim::Button::Left, MK_SHIFT);
  sim::MouseRelease(w, {12, 34}, sim::Button::Left, MK_SHIFT);
  sim::MouseDoubleClick(w, {12, 34}, sim::Button::Left);
  platform::ProcessPendingMessages();
  std::vector<Recorded> seen = Seen(WM_LBUTTONDOWN, WM_LBUTTONDBLCLK);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].message, WM_LBUTTONDOWN);
  // The press adds MK_LBUTTON to the given MK_SHIFT; the release below carries only MK_SHIFT since
  // the button is up by then.
  EXPECT_EQ(seen[0].wParam, MK_LBUTTON | MK_SHIFT);
  // Client point (12, 34); the cursor check below adds the window's origin (20, 30) to get the
  // screen point (32, 64).
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(12, 34));
  EXPECT_EQ(seen[1].message, WM_LBUTTONUP);
  EXPECT_EQ(seen[1].wParam, MK_SHIFT);
  EXPECT_EQ(seen[2].message, WM_LBUTTONDBLCLK);
  EXPECT_NE(leftDuringDown & 0x8000, 0);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 32);
  EXPECT_EQ(cursor.y, 64);
}

// A disabled window and the windows in it take no input; enabled again,
// they do. (The toolkit peers of top-level windows stay enabled, so that
// the windows they own, such as a modal dialog, keep taking input.)
TEST_F(Input, ADisabledWindowAndItsChildrenTakeNoInput) {
  HWND owner = MakeWindow({20, 30, 220, 230});
  HWND child = MakeWindow({10, 10, 60, 60}, owner, WS_CHILD | WS_VISIBLE);
  platform::ProcessPendingMessages();
  EnableWindow(owner, FALSE);
  ClearLog();
  for (HWND w : {owner, child}) {
    sim::MousePress(w, {5, 5}, sim::Button::Left);
    sim::MouseRelease(w, {5, 5}, sim::Button::Left);
  }
  platform::ProcessPendingMessages();
  // Only the owner was disabled, yet the child's press is dropped too.
  EXPECT_TRUE(Seen(WM_LBUTTONDOWN).empty());
  EnableWindow(owner, TRUE);
  ClearLog();
  sim::MousePress(child, {5, 5}, sim::Button::Left);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Seen(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(Input, DoubleClickIsAPressForAClassWithoutDoubleClicks) {
  HWND w = MakeWindow({0, 0, 100, 100});
  ClearLog();
  // Sent to the class without CS_DBLCLKS, so only a plain press arrives, carrying MK_RBUTTON
  // alone.
  sim::MouseDoubleClick(w, {5, 6}, sim::Button::Right);
  platform::ProcessPendingMessages();
  std::vector<Recorded> seen = Seen(WM_RBUTTONDOWN, WM_RBUTTONDBLCLK);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, WM_RBUTTONDOWN);
  EXPECT_EQ(seen[0].wParam, MK_RBUTTON);
}

TEST_F(Input, CaptureRedirectsMouseInClientCoordinatesOfTheCapturingWindow) {
  HWND top = MakeWindow({0, 0, 300, 300});
  HWND a = MakeWindow({10, 10, 60, 60}, top);
  HWND b = MakeWindow({100, 100, 200, 200}, top);
  platform::ProcessPendingMessages();
  ClearLog();
  SetCapture(a);
  sim::MouseMove(b, {5, 7});
  platform::ProcessPendingMessages();
  std::vector<Recorded> moves = Seen(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, a);
  // b's client point (5, 7) is (105, 107) in top's client area; relative to a at (10, 10) that is
  // (95, 97).
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(95, 97));
  EXPECT_EQ(GetCapture(), a);
  ReleaseCapture();
  // Read without pumping, so WM_CAPTURECHANGED must arrive during ReleaseCapture itself.
  std::vector<Recorded> changed = Seen(WM_CAPTURECHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].hwnd, a);
  sim::MouseMove(b, {5, 7});
  platform::ProcessPendingMessages();
  // back() because the log still holds the earlier move delivered to a.
  EXPECT_EQ(Seen(WM_MOUSEMOVE).back().hwnd, b);
}

// One WM_MOUSELEAVE when the mouse moves from the tracked window into
// another; at once when the mouse is not over the window; none once
// cancelled.
TEST_F(Input, TrackedWindowIsToldOnceWhenTheMouseLeavesIt) {
  HWND top = MakeWindow({0, 0, 300, 300});
  HWND a = MakeWindow({10, 10, 60, 60}, top);
  HWND b = MakeWindow({100, 100, 200, 200}, top);
  platform::ProcessPendingMessages();
  auto track = [](HWND w, DWORD flags) {
    TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), flags, w, 0};
    return TrackMouseEvent(&t);
  };
  // Puts the mouse over a first, so tracking begins with the mouse inside and no leave message is
  // due at once.
  sim::MouseMove(a, {5, 5});
  platform::ProcessPendingMessages();
  ClearLog();
  ASSERT_TRUE(track(a, TME_LEAVE));
  sim::MouseMove(a, {6, 6});
  platform::ProcessPendingMessages();
  // A move within a does not count as leaving.
  EXPECT_TRUE(Seen(WM_MOUSELEAVE).empty());
  sim::MouseMove(b, {5, 5});
  // The further move on to top must not add a second leave message.
  sim::MouseMove(top, {5, 5});
  platform::ProcessPendingMessages();
  std::vector<Recorded> left = Seen(WM_MOUSELEAVE);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].hwnd, a);

  ClearLog();
  // Asking to track while the mouse is outside a gives the leave message straight away.
  track(a, TME_LEAVE);  // the mouse is over top
  platform::ProcessPendingMessages();
  ASSERT_EQ(Seen(WM_MOUSELEAVE).size(), 1u);

  sim::MouseMove(b, {6, 6});
  platform::ProcessPendingMessages();
  ClearLog();
  track(b, TME_LEAVE);
  // TME_CANCEL together with TME_LEAVE withdraws the request just made.
  track(b, TME_LEAVE | TME_CANCEL);
  sim::MouseMove(top, {5, 5});
  platform::ProcessPendingMessages();
  EXPECT_TRUE(Seen(WM_MOUSELEAVE).empty());
}

TEST_F(Input, QueuedMovesOfOneWindowMergeIntoTheNewestButNeverPastOtherInput) {
  HWND top = MakeWindow({0, 0, 300, 300});
  HWND a = MakeWindow({10, 10, 60, 60}, top);
  HWND b = MakeWindow({100, 100, 200, 200}, top);
  platform::ProcessPendingMessages();
  ClearLog();
  sim::MouseMove(a, {1, 1});
  sim::MouseMove(a, {2, 2});
  sim::MouseMove(a, {3, 3});
  sim::MousePress(a, {3, 3}, sim::Button::Left);
  sim::MouseMove(a, {4, 4}, MK_LBUTTON);
  sim::MouseMove(b, {5, 5}, MK_LBUTTON);
  sim::MouseMove(a, {6, 6}, MK_LBUTTON);
  sim::MouseMove(a, {7, 7}, MK_LBUTTON);
  platform::ProcessPendingMessages();
  std::vector<Recorded> seen = Seen(WM_MOUSEMOVE, WM_LBUTTONDOWN);
  std::vector<std::pair<HWND, LPARAM>> order;
  // A press is marked -1 in place of its lParam so windows and presses can be compared in one
  // list.
  for (const Recorded& r : seen) order.emplace_back(r.hwnd, r.message == WM_LBUTTONDOWN ? -1 : r.lParam);
  // The capture of a pressed button may send later moves elsewhere; the
  // order of windows and presses stays as it was typed.
  ASSERT_GE(order.size(), 3u);
  // Moves (1,1), (2,2) and (3,3) of a merge into the newest before the press. After it a gets
  // (4,4), b's (5,5) may be redirected to a by the capture, and a ends at (7,7): merging stops at
  // each change of window, so three to five entries remain.
  EXPECT_EQ(order[0], std::make_pair(a, LPARAM(MAKELPARAM(3, 3))));
  EXPECT_EQ(order[1].second, -1);
  EXPECT_EQ(order.back().second, LPARAM(MAKELPARAM(7, 7)));
  EXPECT_LE(order.size(), 5u);
  // The press may have left a with capture; released so it does not reach later tests.
  ReleaseCapture();
}

// Input given while a handler works is taken afterwards as if the program
// had been quick: what the handler posted comes first, the moves given
// meanwhile reach the window as the newest one before each other input, a
// click after the last of them and a key after the click, and the key goes
// to the window that the input before it gave the focus to.
TEST_F(Input, InputGivenWhileAHandlerWorksIsAppliedAfterItInOrder) {
  // Posted by the handler; wParam 1 or 2 tells which post it was.
  constexpr UINT kWorkPosted = WM_USER + 7;
  HWND a = MakeWindow({10, 10, 110, 110});
  HWND b = MakeWindow({200, 10, 300, 110});
  SetFocus(a);
  platform::ProcessPendingMessages();
  bool busy = false;
  On(WM_LBUTTONDOWN, [&](HWND hwnd, WPARAM, LPARAM) {
    // busy lets only the first press in a do the work; the press given during it, and any press
    // elsewhere, is just answered.
    if (hwnd != a || busy) return std::optional<LRESULT>(0);
    busy = true;
    // The user goes on while the work runs: moves, a click, more moves,
    // a key that gives the focus away and one typed after it.
    sim::MouseMove(a, {1, 1});
    PostMessage(a, kWorkPosted, 1, 0);
    sim::MouseMove(a, {2, 2});
    // Timer 9 at 10 ms; the 50 ms wait makes it due while the handler still runs.
    SetTimer(a, 9, 10, nullptr);
    // The timer falls due and ticks while the work lets windows repaint.
    WaitMs(50);
    platform::KeepWindowsShown();
    sim::MouseMove(a, {3, 3});
    sim::MousePress(a, {3, 3}, sim::Button::Left);
    sim::MouseRelease(a, {3, 3}, sim::Button::Left);
    sim::MouseMove(a, {4, 4});
    sim::MouseMove(a, {5, 5});
    sim::KeyPress(a, "F2");
    sim::KeyRelease(a, "F2");
    sim::KeyPress(a, "X", "x");
    sim::KeyRelease(a, "X");
    PostMessage(a, kWorkPosted, 2, 0);
    return std::optional<LRESULT>(0);
  });
  On(WM_KEYDOWN, [&](HWND, WPARAM key, LPARAM) {
    if (key == VK_F2) SetFocus(b);
    return std::optional<LRESULT>(0);
  });
  ClearLog();
  sim::MousePress(a, {0, 0}, sim::Button::Left);
  platform::ProcessPendingMessages();
  KillTimer(a, 9);

  std::vector<std::string> order;
  bool ticked = false;
  // Whole message range; only the first WM_TIMER is recorded, since a 10 ms timer may tick several
  // times before KillTimer.
  for (const Recorded& r : Seen(0, 0xFFFF)) {
    // The low word of lParam is a mouse point's x; key messages leave it unused.
    const std::string x = std::to_string(LOWORD(r.lParam));
    const std::string in = r.hwnd == a ? " in a" : " in b";
    switch (r.message) {
      case kWorkPosted: order.push_back("posted " + std::to_string(r.wParam)); break;
      case WM_MOUSEMOVE: order.push_back("move " + x); break;
      case WM_LBUTTONDOWN: order.push_back("press " + x); break;
      case WM_LBUTTONUP: order.push_back("release " + x); break;
      case WM_KEYDOWN: order.push_back(r.wParam == VK_F2 ? "F2" + in : "X" + in); break;
      case WM_TIMER:
        if (!ticked) order.push_back("tick");
        ticked = true;
        break;
    }
  }
  // Traced: the work's own press 0 first; both posts before any input given meanwhile; moves 1 to
  // 3 merge into move 3 before the press; moves 4 and 5 merge into move 5 before F2; F2's handler
  // moves the focus to b, so X lands in b; the tick comes after all other input.
  EXPECT_EQ(order, (std::vector<std::string>{"press 0", "posted 1", "posted 2", "move 3", "press 3", "release 3",
                                             "move 5", "F2 in a", "X in b", "tick"}));
}

TEST_F(Input, WheelCarriesDeltaAndScreenPoint) {
  HWND w = MakeWindow({40, 50, 140, 150});
  ClearLog();
  // Client point (1, 2) of a window at (40, 50) becomes the screen point (41, 52) in lParam,
  // unlike button messages, which carry client points.
  sim::MouseWheel(w, {1, 2}, -120, MK_CONTROL);
  platform::ProcessPendingMessages();
  std::vector<Recorded> seen = Seen(WM_MOUSEWHEEL);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(seen[0].wParam), -120);
  EXPECT_EQ(GET_KEYSTATE_WPARAM(seen[0].wParam), MK_CONTROL);
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(41, 52));
}

struct KeyCase {
  const char* id;
  const char* key;
  const char* text;
  WPARAM virtualKey;
  int character;  // -1: no WM_CHAR
};

TEST_F(Input, KeysArriveAsVirtualKeysAndCp1250Characters) {
  // Each case gives the key name, the text it types, the expected virtual key and the expected
  // WM_CHAR code in CP1250; Ctrl+S gives the control code 0x13, and a character with no key code
  // arrives as VK_PACKET.
  const KeyCase cases[] = {
      {"letter", "A", "a", 'A', 'a'},
      {"escape", "Esc", "", VK_ESCAPE, 0x1B},
      {"enter", "Return", "\r", VK_RETURN, 0x0D},
      {"function key", "F5", "", VK_F5, -1},
      {"arrow", "Left", "", VK_LEFT, -1},
      {"c caron", "C", "Č", 'C', 0xC8},
      {"keypad digit", "Num+5", "5", VK_NUMPAD0 + 5, '5'},
      {"control letter", "Ctrl+S", "", 'S', 0x13},
      {"sign on a shifted digit", "(", "(", '9', '('},
      // Key names are UTF-8.
      {"letter with no key code", reinterpret_cast<const char*>(u8"\u0160"), "š", VK_PACKET, 0x9A},
  };
  HWND w = MakeWindow({0, 0, 100, 100});
  SetFocus(w);
  for (const KeyCase& c : cases) {
    ClearLog();
    sim::KeyPress(w, c.key, c.text);
    sim::KeyRelease(w, c.key);
    platform::ProcessPendingMessages();
    std::vector<Recorded> down = Seen(WM_KEYDOWN);
    ASSERT_EQ(down.size(), 1u) << c.id;
    EXPECT_EQ(down[0].wParam, c.virtualKey) << c.id;
    // The low word of lParam is the repeat count, 1 for a single press.
    EXPECT_EQ(down[0].lParam & 0xFFFF, 1) << c.id;
    EXPECT_EQ(down[0].lParam & KF_REPEAT_BIT, 0) << c.id;
    std::vector<Recorded> chars = Seen(WM_CHAR);
    if (c.character < 0) {
      EXPECT_TRUE(chars.empty()) << c.id;
    } else {
      ASSERT_EQ(chars.size(), 1u) << c.id;
      EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(c.character)) << c.id;
    }
    std::vector<Recorded> up = Seen(WM_KEYUP);
    ASSERT_EQ(up.size(), 1u) << c.id;
    EXPECT_EQ(up[0].wParam, c.virtualKey) << c.id;
    // A key up sets the transition bit in lParam.
    EXPECT_NE(up[0].lParam & KF_UP_BIT, 0) << c.id;
  }
}

TEST_F(Input, AutoRepeatSetsThePreviousStateBitAndSendsNoKeyUpBetween) {
  HWND w = MakeWindow({0, 0, 100, 100});
  SetFocus(w);
  ClearLog();
  sim::KeyPress(w, "X", "x");
  // The fourth argument marks this press as an auto-repeat, so a second WM_KEYDOWN comes with the
  // previous-state bit and no WM_KEYUP between.
  sim::KeyPress(w, "X", "x", true);
  sim::KeyRelease(w, "X");
  platform::ProcessPendingMessages();
  std::vector<Recorded> seen = Seen(WM_KEYDOWN, WM_KEYUP);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].lParam & KF_REPEAT_BIT, 0);
  EXPECT_EQ(seen[1].message, WM_KEYDOWN);
  EXPECT_NE(seen[1].lParam & KF_REPEAT_BIT, 0);
  EXPECT_EQ(seen[2].message, WM_KEYUP);
}

TEST_F(Input, KeysGoToTheFocusWindowAndKeyStateFollowsTheMessage) {
  HWND a = MakeWindow({0, 0, 100, 100});
  HWND b = MakeWindow({0, 0, 100, 100});
  SetFocus(b);
  SHORT shiftWhileHandling = 0;
  On(WM_KEYDOWN, [&](HWND, WPARAM wp, LPARAM) {
    if (wp == 'B') shiftWhileHandling = GetKeyState(VK_SHIFT);
    return std::optional<LRESULT>(0);
  });
  ClearLog();
  // Sent at a but delivered to b, which holds the focus.
  sim::KeyPress(a, "Shift");
  sim::KeyPress(a, "Shift+B", "B");
  sim::KeyRelease(a, "Shift");
  platform::ProcessPendingMessages();
  std::vector<Recorded> down = Seen(WM_KEYDOWN);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[1].hwnd, b);
  EXPECT_NE(shiftWhileHandling & 0x8000, 0);
  // Read after all three were handled, so Shift reads as up again.
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(Input, AsyncKeyStateSeesEscapeDuringALongComputation) {
  HWND w = MakeWindow({0, 0, 100, 100});
  SetFocus(w);
  platform::ProcessPendingMessages();
  GetAsyncKeyState(VK_ESCAPE);
  ClearLog();
  // The computation never returns to the event loop; the key waits in the
  // toolkit's queue as unread input.
  bool seen = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (int step = 0; !seen && std::chrono::steady_clock::now() < deadline; ++step) {
    // Delivery::Pending leaves the key queued and undispatched; the loop never pumps, so only
    // GetAsyncKeyState can see it.
    if (step == 3) sim::KeyPress(w, "Esc", "", false, sim::Delivery::Pending);
    seen = (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
    WaitMs(1);
  }
  EXPECT_TRUE(seen);
  EXPECT_TRUE(Seen(WM_KEYDOWN).empty()) << "no message is dispatched while polling";
  platform::ProcessPendingMessages();
  // Pumping afterwards dispatches the held key exactly once.
  ASSERT_EQ(Seen(WM_KEYDOWN).size(), 1u);
  sim::KeyRelease(w, "Esc");
  EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
}

class ScriptedAnswer : public platform::MessageBoxResponder {
 public:
  // Keeps what it was asked and always answers IDNO.
  int Answer(HWND, std::string_view text, std::string_view caption, UINT type) override {
    lastText = text;
    lastCaption = caption;
    lastType = type;
    return IDNO;
  }
  std::string lastText;
  std::string lastCaption;
  UINT lastType = 0;
};

TEST(MessageBoxes, AResponderAnswersInPlaceOfTheUser) {
  ScriptedAnswer answer;
  // The previous responder is kept and set back at the end; EXPECT failures do not stop the test,
  // so it is always restored.
  platform::MessageBoxResponder* previous = platform::SetMessageBoxResponder(&answer);
  EXPECT_EQ(MessageBox(nullptr, "Shranim spremembe?", "vexaCAD", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(answer.lastText, "Shranim spremembe?");
  EXPECT_EQ(answer.lastCaption, "vexaCAD");
  EXPECT_EQ(answer.lastType, MB_YESNOCANCEL | MB_ICONQUESTION);
  platform::SetMessageBoxResponder(previous);
}

}  // namespace
}  // namespace vexa_test

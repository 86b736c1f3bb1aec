/*
 * Tests windows whose caption is drawn by the layer: the rectangle a window is made, moved and
 * reported with includes the caption, whose height is the frame plus caption metrics, and the
 * client area is what lies below it. The NonClient fixture makes a captioned pop-up owned by
 * another window and installs handlers that paint a red button into the caption and report a
 * private hit code for it. Tests then check painting, placement, clicks, activation and retitling
 * through the recorded messages.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "platform/win/non_client.h"
#include "platform/win/window_kinds.h"
#include "platform/win/wingdi.h"
#include "window_fixture.h"

namespace {

namespace sim = platform::simulated;

// Returned by the WM_NCHITTEST handler inside the button; clicks there must arrive with it as
// wParam.
constexpr LRESULT kButtonHit = 277;  // a program's own hit code

class NonClient : public vexa_test::RecordingWindows {
 protected:
  void SetUp() override {
    RecordingWindows::SetUp();
    other = MakeWindow(RECT{0, 0, 50, 50});
    popup = CreateWindowEx(WS_EX_DRAWNCAPTION | WS_EX_TOOLWINDOW, kClass, "pop-up", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                           100, 100, 200, 80, other, nullptr, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    RECT window, client;
    GetWindowRect(popup, &window);
    GetClientRect(popup, &client);
    // The caption height as the layer reports it: the whole height less the client height, so 80
    // high with a 55-pixel client would give 25.
    caption = (window.bottom - window.top) - client.bottom;
    // The program's button: window coordinates (150, 2) to (160, 12).
    On(WM_NCPAINT, [this](HWND hwnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (hwnd != popup) return std::nullopt;
      // Default painting first, so the caption is drawn and the button then lands on top of it.
      DefWindowProc(hwnd, WM_NCPAINT, 1, 0);
      HDC dc = GetWindowDC(hwnd);
      RECT button{150, 2, 160, 12};
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(dc, &button, red);
      DeleteObject(red);
      ReleaseDC(hwnd, dc);
      return 0;
    });
    On(WM_NCHITTEST, [this](HWND hwnd, WPARAM, LPARAM l) -> std::optional<LRESULT> {
      RECT window;
      GetWindowRect(hwnd, &window);
      // The hit point comes in screen coordinates; subtracting the window corner gives window
      // coordinates to compare with the button.
      const int x = GET_X_LPARAM(l) - window.left, y = GET_Y_LPARAM(l) - window.top;
      if (x >= 150 && x < 160 && y >= 2 && y < 12) return kButtonHit;
      // Anything else falls to default handling, which gives HTCAPTION for the rest of the
      // caption.
      return std::nullopt;
    });
    // The caption is painted once and the focus moved to other, so the pop-up shows its inactive
    // caption colour; ClearLog then leaves only each test's own messages.
    SendMessage(popup, WM_NCPAINT, 1, 0);
    SetFocus(other);
    platform::ProcessPendingMessages();
    ClearLog();
  }

  // A point of the caption, window coordinates, as a client point.
  POINT InCaption(int x, int y) const { return POINT{x, y - caption}; }

  HWND other = nullptr, popup = nullptr;
  // Caption height in pixels, set in SetUp.
  int caption = 0;
};

TEST_F(NonClient, TheCaptionBelongsToTheWindowAndShowsWhatTheProgramDrew) {
  RECT window;
  GetWindowRect(popup, &window);
  EXPECT_EQ(caption, GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(window.top, 100);  // placed by its whole rectangle
  EXPECT_EQ(sim::ShownPixel(popup, InCaption(155, 7)), RGB(255, 0, 0));
  // Outside the button the caption shows the inactive colour, since the focus sits in other.
  EXPECT_EQ(sim::ShownPixel(popup, InCaption(100, 7)), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(NonClient, ATopLevelWindowIsPlacedByTheRectangleItReports) {
  ASSERT_GT(caption, 0);
  using Box = std::array<LONG, 4>;
  auto whole = [this] {
    RECT r;
    GetWindowRect(popup, &r);
    return Box{r.left, r.top, r.right, r.bottom};
  };
  auto clientHeight = [this] {
    RECT r;
    GetClientRect(popup, &r);
    return r.bottom;
  };
  const Box before = whole();
  const int height = clientHeight();
  // What GetWindowRect reports, given back, leaves the window where it is.
  MoveWindow(popup, before[0], before[1], before[2] - before[0], before[3] - before[1], TRUE);
  EXPECT_EQ(whole(), before);
  EXPECT_EQ(clientHeight(), height);
  SetWindowPos(popup, nullptr, before[0], before[1], before[2] - before[0], before[3] - before[1],
               SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(whole(), before);
  // The rectangle is the whole window, caption included; the client area lies inside.
  MoveWindow(popup, 30, 40, 220, 120, TRUE);
  // 220 x 120 from (30, 40) ends at (250, 160), and the client keeps 120 less the caption.
  EXPECT_EQ(whole(), (Box{30, 40, 250, 160}));
  EXPECT_EQ(clientHeight(), 120 - caption);
  POINT origin{0, 0};
  ClientToScreen(popup, &origin);
  // The client origin lies one caption below the window's top.
  EXPECT_EQ(origin.y, 40 + caption);
  SetWindowPos(popup, nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(whole(), (Box{60, 70, 280, 190}));
  SetWindowPos(popup, nullptr, 0, 0, 100, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Resizing keeps the corner at (60, 70), so 100 x 90 ends at (160, 160).
  EXPECT_EQ(whole(), (Box{60, 70, 160, 160}));
  EXPECT_EQ(clientHeight(), 90 - caption);
}

// The size a window is made with is the whole window's, caption included,
// from its creation on and whether it is shown or not: the client area is
// what the caption leaves. A child is placed in its parent the same way.
TEST_F(NonClient, AWindowIsMadeAndMovedByTheRectangleItReports) {
  struct Case {
    DWORD exStyle;
    DWORD style;
    bool child;
  };
  // Hidden and shown pop-ups and children with a thick frame; each must give the same rectangles.
  const Case cases[] = {
      {WS_EX_DRAWNCAPTION | WS_EX_TOOLWINDOW, WS_POPUP | WS_CAPTION, false},
      {WS_EX_DRAWNCAPTION | WS_EX_TOOLWINDOW, WS_POPUP | WS_CAPTION | WS_VISIBLE, false},
      {WS_EX_DRAWNCAPTION, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, false},
      {WS_EX_DRAWNCAPTION, WS_CHILD | WS_CAPTION | WS_THICKFRAME, true},
      {WS_EX_DRAWNCAPTION, WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, true},
  };
  using Box = std::array<LONG, 4>;
  // The window's rectangle, in its parent's client coordinates for a child.
  auto whole = [this](HWND hwnd, bool child) {
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    if (child) {
      ScreenToClient(other, &corners[0]);
      ScreenToClient(other, &corners[1]);
    }
    return Box{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  };
  auto client = [](HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
  };
  const int expectedCaption = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  for (const Case& c : cases) {
    ClearLog();
    HWND hwnd = CreateWindowEx(c.exStyle, kClass, "w", c.style, 20, 30, 200, 150, other, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // Even the first WM_SIZE, sent while the window is made, carries the client height left under
    // the caption.
    const std::vector<vexa_test::Recorded> sized = Seen(WM_SIZE);
    ASSERT_FALSE(sized.empty());
    EXPECT_EQ(HIWORD(sized.front().lParam), 150 - expectedCaption) << std::hex << c.style;
    // Checked before and after SW_SHOW, so showing a hidden window moves and resizes nothing.
    for (int shown = 0; shown < 2; ++shown) {
      EXPECT_EQ(whole(hwnd, c.child), (Box{20, 30, 220, 180})) << std::hex << c.style << " shown " << shown;
      EXPECT_EQ(client(hwnd).right, 200) << std::hex << c.style;
      EXPECT_EQ(client(hwnd).bottom, 150 - expectedCaption) << std::hex << c.style;
      ShowWindow(hwnd, SW_SHOW);
      platform::ProcessPendingMessages();
    }
    // What the window reports, given back, leaves it where it is.
    const Box before = whole(hwnd, c.child);
    MoveWindow(hwnd, before[0], before[1], before[2] - before[0], before[3] - before[1], TRUE);
    EXPECT_EQ(whole(hwnd, c.child), before) << std::hex << c.style;
    ClearLog();
    MoveWindow(hwnd, 5, 6, 120, 100, TRUE);
    EXPECT_EQ(whole(hwnd, c.child), (Box{5, 6, 125, 106})) << std::hex << c.style;
    // The caption is drawn again at its new width.
    EXPECT_FALSE(Seen(WM_NCPAINT).empty()) << std::hex << c.style;
    EXPECT_EQ(client(hwnd).bottom, 100 - expectedCaption) << std::hex << c.style;
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // A child's client origin is taken into the parent's coordinates to compare with the 6 given
    // to MoveWindow.
    if (c.child) ScreenToClient(other, &origin);
    EXPECT_EQ(origin.y, 6 + expectedCaption) << std::hex << c.style;
    DestroyWindow(hwnd);
  }
  // Made lower than its caption, a window keeps the caption and has no client area.
  HWND low = CreateWindowEx(WS_EX_DRAWNCAPTION | WS_EX_TOOLWINDOW, kClass, "w", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 30,
                            200, 5, other, nullptr, nullptr, nullptr);
  ASSERT_NE(low, nullptr);
  RECT lowWhole, lowClient;
  GetWindowRect(low, &lowWhole);
  GetClientRect(low, &lowClient);
  EXPECT_EQ(lowClient.bottom, 0);
  // The 5 pixels asked for grow to the caption's height.
  EXPECT_EQ(lowWhole.bottom - lowWhole.top, expectedCaption);
  DestroyWindow(low);
}

TEST_F(NonClient, ClicksOnTheProgramsButtonArriveWithItsHitCodeAndLeaveTheFocusAlone) {
  // A press and release on the button, then a press on the title: three non-client messages, the
  // last without a release.
  sim::MousePress(popup, InCaption(155, 7), sim::Button::Left);
  sim::MouseRelease(popup, InCaption(155, 7), sim::Button::Left);
  sim::MousePress(popup, InCaption(20, 7), sim::Button::Left);
  platform::ProcessPendingMessages();
  const auto seen = Seen(WM_NCLBUTTONDOWN, WM_NCLBUTTONUP);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].message, WM_NCLBUTTONDOWN);
  EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(kButtonHit));
  EXPECT_EQ(seen[1].message, WM_NCLBUTTONUP);
  EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(kButtonHit));
  EXPECT_EQ(seen[2].wParam, static_cast<WPARAM>(HTCAPTION));
  // None of these clicks reaches the client area.
  EXPECT_TRUE(Seen(WM_LBUTTONDOWN).empty());
  // Clicking the caption did not take the focus from other.
  EXPECT_EQ(GetFocus(), other);
}

TEST_F(NonClient, TheCaptionHearsWhenItsWindowGainsAndLosesTheFocus) {
  SetFocus(popup);
  SetFocus(other);
  const auto seen = Seen(WM_NCACTIVATE);
  ASSERT_EQ(seen.size(), 2u);
  // TRUE when the pop-up gains the focus, FALSE when other takes it back.
  EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(FALSE));
}

TEST_F(NonClient, ANewTitleShowsInTheCaptionAtOnce) {
  auto inkInTitle = [this] {
    int ink = 0;
    // Counts title pixels that differ from the inactive caption colour, from x 4 to 139, left of
    // the button at 150, and 2 pixels inside the caption's top and bottom.
    for (int x = 4; x < 140; ++x) {
      for (int y = 2; y < caption - 2; ++y) ink += sim::ShownPixel(popup, InCaption(x, y)) != GetSysColor(COLOR_INACTIVECAPTION);
    }
    return ink;
  };
  SetWindowText(popup, "");
  // No messages are pumped between SetWindowText and the check, so the call itself must redraw the
  // caption.
  EXPECT_EQ(inkInTitle(), 0);
  SetWindowText(popup, "WWWW");
  EXPECT_GT(inkInTitle(), 0);
}

}  // namespace

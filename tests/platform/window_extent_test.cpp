// How much a window takes: its rectangle stays within the 16-bit range of
// the system's coordinates, a top-level window no larger than the screen,
// and its screen holds only the part of its client area that can show
// (within the windows it lies in and on the screen). That part is drawn,
// read, copied and shown as before, and a part that comes into view later
// is painted then.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "platform/simulated_input.h"
#include "platform/win/non_client.h"
#include "platform/win/wingdi.h"
#include "tests/platform/window_fixture.h"

namespace vexa_test {
namespace {

using Box = std::array<LONG, 4>;
Box Of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class WindowExtent : public RecordingWindows {
 protected:
  // The part of the window's screen a context draws on.
  static Box ClipBox(HWND hwnd, bool whole = false) {
    HDC dc = whole ? GetWindowDC(hwnd) : GetDC(hwnd);
    RECT box{};
    GetClipBox(dc, &box);
    ReleaseDC(hwnd, dc);
    return Of(box);
  }
  static Box ClientOf(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return Of(client);
  }
  // The window's rectangle in its parent's client coordinates.
  static Box PlacedIn(HWND parent, HWND child) {
    RECT placed;
    GetWindowRect(child, &placed);
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    return {placed.left - origin.x, placed.top - origin.y, placed.right - origin.x, placed.bottom - origin.y};
  }
  static void Fill(HDC dc, RECT box, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
  }
};

TEST_F(WindowExtent, RectanglesStayInTheSystemsRangeAndTopLevelWindowsOnTheScreen) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  HWND parent = MakeWindow({10, 10, 310, 210});
  struct Case {
    const char* id;
    RECT asked;
    Box kept;  // in the parent's client coordinates
  };
  const Case cases[] = {
      {"huge size", {0, 0, 99999999, 99999999}, {0, 0, 32767, 32767}},
      {"far left and up", {-99999999, -99999999, -99999999 + 40, -99999999 + 30},
       {-32768, -32768, -32768 + 40, -32768 + 30}},
      {"far right and down", {99999999, 99999999, INT_MAX, INT_MAX}, {32767, 32767, 32767 + 32767, 32767 + 32767}},
      {"inverted", {50, 50, 10, 10}, {50, 50, 50, 50}},
  };
  for (const Case& c : cases) {
    HWND child = MakeWindow(c.asked, parent);
    ASSERT_NE(child, nullptr) << c.id;
    EXPECT_EQ(PlacedIn(parent, child), c.kept) << c.id << ", made";
    MoveWindow(child, 0, 0, 20, 20, FALSE);
    MoveWindow(child, c.asked.left, c.asked.top, c.asked.right - c.asked.left, c.asked.bottom - c.asked.top, FALSE);
    EXPECT_EQ(PlacedIn(parent, child), c.kept) << c.id << ", moved";
  }

  HWND top = MakeWindow({0, 0, 99999999, 99999999});
  EXPECT_EQ(ClientOf(top), (Box{0, 0, screenWidth, screenHeight}));
  MoveWindow(top, 0, 0, 100, 100, FALSE);
  MoveWindow(top, 5, 5, INT_MAX, 12345678, FALSE);
  EXPECT_EQ(ClientOf(top), (Box{0, 0, screenWidth, screenHeight}));
}

TEST_F(WindowExtent, AWindowHoldsWhatCanShowAndDrawsReadsCopiesAndShowsItAsBefore) {
  // 300 x 200 of the child show, from its client point (1000, 500) on.
  HWND parent = MakeWindow({100, 100, 400, 300});
  HWND child = MakeWindow({-1000, -500, 3000, 2500}, parent);
  platform::ProcessPendingMessages();
  const Box shown{1000, 500, 1300, 700};
  EXPECT_EQ(ClipBox(child), shown);

  HDC dc = GetDC(child);
  Fill(dc, RECT{0, 0, 4000, 3000}, RGB(0, 128, 0));
  Fill(dc, RECT{1100, 600, 1110, 610}, RGB(255, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 255));
  TextOut(dc, 1200, 520, "Wg", 2);
  EXPECT_EQ(GetPixel(dc, 1000, 500), RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(dc, 1105, 605), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 10, 10), CLR_INVALID) << "hidden by the parent";
  bool text = false;
  for (int y = 520; y < 540 && !text; ++y) {
    for (int x = 1200; x < 1230 && !text; ++x) text = GetPixel(dc, x, y) == RGB(0, 0, 255);
  }
  EXPECT_TRUE(text) << "text lands where it is written";

  // Copied out of the window into a bitmap, as a picture export does.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 200);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, 300, 200, dc, 1000, 500, SRCCOPY);
  EXPECT_EQ(GetPixel(memory, 105, 105), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(memory, 5, 5), RGB(0, 128, 0));
  // Scrolled within the window by 20 pixels down and to the right.
  BitBlt(dc, 1020, 520, 280, 180, dc, 1000, 500, SRCCOPY);
  EXPECT_EQ(GetPixel(dc, 1125, 625), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1105, 605), RGB(0, 128, 0));
  // And copied back in.
  BitBlt(dc, 1000, 500, 300, 200, memory, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(dc, 1105, 605), RGB(255, 0, 0));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(child, dc);

  platform::ProcessPendingMessages();
  EXPECT_EQ(platform::simulated::ShownPixel(child, POINT{1105, 605}), RGB(255, 0, 0));
  EXPECT_EQ(platform::simulated::ShownPixel(child, POINT{1005, 505}), RGB(0, 128, 0));
}

TEST_F(WindowExtent, ACaptionDrawnByTheLayerHoldsWhatCanShow) {
  On(WM_NCCALCSIZE, [](HWND, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    reinterpret_cast<RECT*>(l)->top += 20;
    return 0;
  });
  HWND parent = MakeWindow({0, 0, 300, 200});
  HWND framed = CreateWindowEx(WS_EX_DRAWNCAPTION, kClass, "framed", WS_CHILD | WS_CAPTION | WS_VISIBLE, 10, 10, 3000,
                               3000, parent, nullptr, nullptr, nullptr);
  ASSERT_NE(framed, nullptr);
  platform::ProcessPendingMessages();
  EXPECT_EQ(ClipBox(framed, true), (Box{0, 0, 290, 190}));
  EXPECT_EQ(ClipBox(framed), (Box{0, 0, 290, 170}));
  DestroyWindow(framed);
}

TEST_F(WindowExtent, APartThatComesIntoViewIsPaintedThen) {
  COLORREF colour = RGB(255, 0, 0);
  On(WM_PAINT, [&colour](HWND hwnd, WPARAM, LPARAM) -> std::optional<LRESULT> {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    Fill(dc, paint.rcPaint, colour);
    EndPaint(hwnd, &paint);
    return 0;
  });
  HWND parent = MakeWindow({0, 0, 100, 100});
  HWND child = MakeWindow({0, 0, 300, 300}, parent);
  platform::ProcessPendingMessages();
  EXPECT_EQ(ClipBox(child), (Box{0, 0, 100, 100}));

  // The parent grows without repainting: only what the child could not
  // show before is painted now.
  colour = RGB(0, 0, 255);
  MoveWindow(parent, 0, 0, 400, 400, FALSE);
  platform::ProcessPendingMessages();
  EXPECT_EQ(ClipBox(child), (Box{0, 0, 300, 300}));
  HDC dc = GetDC(child);
  EXPECT_EQ(GetPixel(dc, 50, 50), RGB(255, 0, 0)) << "kept";
  EXPECT_EQ(GetPixel(dc, 250, 50), RGB(0, 0, 255)) << "painted when shown";
  EXPECT_EQ(GetPixel(dc, 50, 250), RGB(0, 0, 255)) << "painted when shown";
  ReleaseDC(child, dc);

  // The same when the window itself moves into view.
  colour = RGB(0, 128, 0);
  MoveWindow(child, -200, 0, 300, 300, FALSE);
  platform::ProcessPendingMessages();
  EXPECT_EQ(ClipBox(child), (Box{200, 0, 300, 300}));
  MoveWindow(child, 0, 0, 300, 300, FALSE);
  platform::ProcessPendingMessages();
  dc = GetDC(child);
  EXPECT_EQ(GetPixel(dc, 250, 50), RGB(0, 0, 255)) << "kept";
  EXPECT_EQ(GetPixel(dc, 50, 50), RGB(0, 128, 0)) << "painted when shown again";
  ReleaseDC(child, dc);
}

}  // namespace
}  // namespace vexa_test

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>

#include <vector>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/simulated_input.h"
#include "platform/win/wingdi.h"
#include "tests/platform/window_fixture.h"

namespace vexa_test {
namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 60;

class Painting : public RecordingWindows {
 protected:
  // White with a black diagonal: what WM_PAINT draws.
  void PaintDrawing() {
    On(WM_PAINT, [](HWND hwnd, WPARAM, LPARAM) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT all{0, 0, kWidth, kHeight};
      FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      MoveToEx(dc, 0, 0, nullptr);
      LineTo(dc, kWidth, kHeight);
      EndPaint(hwnd, &ps);
      return std::optional<LRESULT>(0);
    });
  }

  static std::vector<COLORREF> Screen(HWND hwnd) {
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(hwnd);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
    }
    ReleaseDC(hwnd, dc);
    return pixels;
  }

  static void Band(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    SetROP2(dc, R2_NOT);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 10, 10, 50, 40);
    ReleaseDC(hwnd, dc);
  }
};

TEST_F(Painting, AnInvertedBandDrawnTwiceRestoresTheScreenAndARepaintWipesIt) {
  PaintDrawing();
  HWND w = MakeWindow({0, 0, kWidth, kHeight});
  platform::ProcessPendingMessages();
  const std::vector<COLORREF> painted = Screen(w);
  ASSERT_EQ(painted[0], RGB(0, 0, 0));
  ASSERT_EQ(painted[kWidth - 1], RGB(255, 255, 255));

  Band(w);
  std::vector<COLORREF> banded = Screen(w);
  EXPECT_EQ(banded[10 * kWidth + 30], RGB(0, 0, 0));
  platform::ProcessPendingMessages();
  EXPECT_EQ(platform::simulated::ShownPixel(w, {30, 10}), RGB(0, 0, 0)) << "the toolkit shows the screen image";
  Band(w);
  EXPECT_EQ(Screen(w), painted);

  Band(w);
  InvalidateRect(w, nullptr, TRUE);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Screen(w), painted);
  EXPECT_EQ(platform::simulated::ShownPixel(w, {30, 10}), RGB(255, 255, 255));
}

// A context the program keeps across messages (a rubber band drawn on
// every mouse move): each drawing shows on screen without the context
// being released first.
TEST_F(Painting, DrawingOnAKeptContextShowsWithoutReleasingIt) {
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  PaintDrawing();
  HWND w = MakeWindow({0, 0, kWidth, kHeight});
  platform::ProcessPendingMessages();
  QWidget* peer = platform::qt::WindowSystem::Get().Find(w)->peer;
  ASSERT_NE(peer, nullptr);
  peer->installEventFilter(&counter);
  HDC kept = GetDC(w);
  SetROP2(kept, R2_NOT);
  for (int move = 0; move < 2; ++move) {
    counter.paints = 0;
    Rectangle(kept, 10, 10 + move, 50, 40);
    platform::ProcessPendingMessages();
    EXPECT_GE(counter.paints, 1) << "move " << move;
  }
  ReleaseDC(w, kept);
  peer->removeEventFilter(&counter);
}

TEST_F(Painting, APaintContextIsClippedToTheInvalidRegion) {
  HWND w = MakeWindow({0, 0, kWidth, kHeight});
  platform::ProcessPendingMessages();
  On(WM_PAINT, [](HWND hwnd, WPARAM, LPARAM) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd, &ps);
    return std::optional<LRESULT>(0);
  });
  RECT part{20, 20, 30, 30};
  InvalidateRect(w, &part, FALSE);
  platform::ProcessPendingMessages();
  std::vector<COLORREF> pixels = Screen(w);
  EXPECT_EQ(pixels[25 * kWidth + 25], RGB(0, 0, 0));
  EXPECT_EQ(pixels[5 * kWidth + 5], RGB(255, 255, 255));
  EXPECT_EQ(pixels[30 * kWidth + 30], RGB(255, 255, 255));
}

}  // namespace
}  // namespace vexa_test

#include <gtest/gtest.h>

#include <QEvent>
#include <QPaintEvent>
#include <QWidget>

#include <optional>
#include <vector>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/simulated_input.h"
#include "platform/win/direct_raster.h"
#include "platform/win/drawing_pass.h"
#include "platform/win/wingdi.h"
#include "tests/platform/window_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (GCC ships no header for them).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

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

// Start-up is measured until the main window is on the screen: the wait
// ends once the window is exposed and its own painting shows, and gives up
// on a hidden window and on a child.
TEST_F(Painting, WaitingForAWindowOnTheScreenEndsWhenItShowsPaintedNotForAHiddenOne) {
  PaintDrawing();
  HWND shown = MakeWindow({0, 0, kWidth, kHeight});
  ASSERT_TRUE(platform::WaitUntilOnScreen(shown, 5000));
  EXPECT_EQ(platform::simulated::ShownPixel(shown, {40, 30}), RGB(0, 0, 0)) << "its WM_PAINT shows";
  EXPECT_FALSE(platform::WaitUntilOnScreen(MakeWindow({0, 0, kWidth, kHeight}, nullptr, 0), 50));
  EXPECT_FALSE(platform::WaitUntilOnScreen(MakeWindow({0, 0, 10, 10}, shown), 50));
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

// A rubber band on a large window: the toolkit repaints the band's part,
// not the whole window with its scroll bars.
TEST_F(Painting, AFigureDrawnOnAWindowRepaintsItsOwnPartOnly) {
  struct PaintAreas : QObject {
    QRect painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->rect();
      return false;
    }
  } areas;
  PaintDrawing();
  HWND w = MakeWindow({0, 0, 400, 300}, nullptr, WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);
  platform::ProcessPendingMessages();
  QWidget* peer = platform::qt::WindowSystem::Get().Find(w)->peer;
  ASSERT_NE(peer, nullptr);
  peer->installEventFilter(&areas);
  Band(w);
  platform::ProcessPendingMessages();
  peer->removeEventFilter(&areas);
  EXPECT_TRUE(areas.painted.contains(QRect(QPoint(10, 10), QPoint(49, 39)))) << "the whole band shows";
  EXPECT_LT(areas.painted.width(), 100);
  EXPECT_LT(areas.painted.height(), 100);
  EXPECT_EQ(platform::simulated::ShownPixel(w, {30, 10}), RGB(0, 0, 0)) << "the band's edge shows inverted";
}

// Lines drawn straight into a window's screen image set the pixels the
// calls set, and the toolkit shows their part again while the context is
// kept.
TEST_F(Painting, LinesDrawnStraightIntoTheScreenShow) {
  struct PaintAreas : QObject {
    QRect painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->rect();
      return false;
    }
  } areas;
  PaintDrawing();
  HWND calls = MakeWindow({0, 0, kWidth, kHeight});
  HWND direct = MakeWindow({100, 0, 100 + kWidth, kHeight});
  platform::ProcessPendingMessages();
  QWidget* peer = platform::qt::WindowSystem::Get().Find(direct)->peer;
  ASSERT_NE(peer, nullptr);
  HDC byCalls = GetDC(calls), kept = GetDC(direct);
  for (HDC dc : {byCalls, kept}) SetROP2(dc, R2_NOT);
  MoveToEx(byCalls, 5, 50, nullptr);
  LineTo(byCalls, 70, 20);
  peer->installEventFilter(&areas);
  std::optional<DirectRaster> raster = DirectRaster::Of(kept);
  ASSERT_TRUE(raster);
  raster->Line({5, 50}, {70, 20}, raster->MakePen(PS_SOLID, 0, RGB(0, 0, 0)));
  raster->Finish();
  platform::ProcessPendingMessages();
  peer->removeEventFilter(&areas);
  EXPECT_TRUE(areas.painted.contains(QRect(QPoint(5, 20), QPoint(69, 50)))) << "the line shows";
  ReleaseDC(calls, byCalls);
  ReleaseDC(direct, kept);
  EXPECT_EQ(Screen(direct), Screen(calls));
}

// A drawing pass on a window's context draws the pixels that the same
// calls draw without one, and the toolkit shows the part drawn, lines and
// direct drawing alike, once the pass ends.
TEST_F(Painting, WhatADrawingPassDrewShowsWhenItEnds) {
  struct PaintAreas : QObject {
    QRect painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->rect();
      return false;
    }
  } areas;
  PaintDrawing();
  HWND plain = MakeWindow({0, 0, 400, 300}, nullptr, WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);
  HWND passed = MakeWindow({0, 320, 400, 620}, nullptr, WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);
  platform::ProcessPendingMessages();
  QWidget* peer = platform::qt::WindowSystem::Get().Find(passed)->peer;
  ASSERT_NE(peer, nullptr);
  const auto draw = [](HDC dc) {
    SetROP2(dc, R2_NOT);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (int k = 0; k < 20; ++k) {
      MoveToEx(dc, 10 + k, 20, nullptr);
      LineTo(dc, 60 + 2 * k, 70);
    }
    Ellipse(dc, 30, 30, 80, 60);
    std::optional<DirectRaster> raster = DirectRaster::Of(dc);
    ASSERT_TRUE(raster);
    raster->Line({20, 90}, {90, 40}, raster->MakePen(PS_SOLID, 0, RGB(0, 0, 0)));
    raster->Finish();
  };
  HDC dc = GetDC(plain);
  draw(dc);
  ReleaseDC(plain, dc);
  platform::ProcessPendingMessages();
  peer->installEventFilter(&areas);
  dc = GetDC(passed);
  {
    const DrawingPass pass(dc);
    draw(dc);
  }
  ReleaseDC(passed, dc);
  platform::ProcessPendingMessages();
  peer->removeEventFilter(&areas);
  EXPECT_EQ(Screen(passed), Screen(plain));
  EXPECT_TRUE(areas.painted.contains(QRect(QPoint(10, 20), QPoint(89, 89)))) << "all that was drawn shows";
  EXPECT_LT(areas.painted.width(), 200) << "and no more than its part";
  EXPECT_EQ(platform::simulated::ShownPixel(passed, {10, 20}), RGB(0, 0, 0));
}

// A pass may outlive the window it found: drawing on after the window was
// destroyed reaches nothing, and the pass ends without showing anything.
TEST_F(Painting, APassOutlivingItsWindowDrawsNothingFurther) {
  PaintDrawing();
  HWND w = MakeWindow({0, 0, kWidth, kHeight});
  HWND other = MakeWindow({100, 0, 100 + kWidth, kHeight});
  platform::ProcessPendingMessages();
  HDC dc = GetDC(w);
  {
    const DrawingPass pass(dc);
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, 50, 5);
    DestroyWindow(w);
    MoveToEx(dc, 0, 10, nullptr);
    LineTo(dc, 50, 10);
    EXPECT_EQ(GetPixel(dc, 10, 10), CLR_INVALID);
  }
  ReleaseDC(w, dc);
  platform::ProcessPendingMessages();
  EXPECT_EQ(Screen(other)[10 * kWidth + 10], RGB(255, 255, 255));
}

// ReleaseDC keeps the context for the next GetDC: it comes back in the
// default state, drawing on the window it was asked for.
TEST_F(Painting, AReleasedContextComesBackInTheDefaultStateOnItsNewWindow) {
  HWND first = MakeWindow({0, 0, kWidth, kHeight});
  HWND second = MakeWindow({100, 0, 100 + kWidth, kHeight});
  platform::ProcessPendingMessages();
  HDC dc = GetDC(first);
  SetROP2(dc, R2_NOT);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  SelectObject(dc, pen);
  SaveDC(dc);
  ReleaseDC(first, dc);
  DeleteObject(pen);

  HDC again = GetDC(second);
  EXPECT_EQ(GetROP2(again), R2_COPYPEN);
  EXPECT_EQ(RestoreDC(again, -1), FALSE) << "no saved state left";
  MoveToEx(again, 0, 5, nullptr);
  LineTo(again, kWidth, 5);
  ReleaseDC(second, again);
  EXPECT_EQ(Screen(second)[5 * kWidth + 20], RGB(0, 0, 0)) << "black stock pen, copied";
  EXPECT_EQ(Screen(first)[5 * kWidth + 20], RGB(255, 255, 255));
}

#if defined(__SANITIZE_ADDRESS__)
// Every allocation of the test's thread while `counting` is on.
thread_local bool counting = false;
thread_local long allocations = 0;
void CountAllocation(const volatile void*, size_t) {
  if (counting) ++allocations;
}
void IgnoreFree(const volatile void*) {}

// One step of a command's preview: the old figure and the new one drawn
// inverted on a context taken for the step. After a first step has grown
// what it needs, a step allocates nothing until the toolkit paints.
TEST_F(Painting, APreviewStepOnAWindowAllocatesNothingAfterTheFirst) {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;
  ASSERT_TRUE(installed);
  PaintDrawing();
  HWND w = MakeWindow({0, 0, 400, 300});
  platform::ProcessPendingMessages();
  const auto step = [w](int k) {
    HDC dc = GetDC(w);
    SetROP2(dc, R2_NOT);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (int figure = 0; figure < 2; ++figure) {
      Rectangle(dc, 10 + k, 10, 200 + k, 150);
      Ellipse(dc, 20, 20 + k, 120, 100 + k);
      const POINT outline[] = {{30, 30}, {180 + k, 40}, {90, 140}};
      Polygon(dc, outline, 3);
      Arc(dc, 40, 40, 160, 120, 160, 80, 40, 80);
    }
    ReleaseDC(w, dc);
  };
  step(0);
  step(1);
  allocations = 0;
  counting = true;
  for (int k = 0; k < 3; ++k) step(k % 2);
  counting = false;
  EXPECT_EQ(allocations, 0);
  platform::ProcessPendingMessages();
}
#endif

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

// Lines and pixels drawn straight into a memory DC's pixels: the same
// pixels and the same context state afterwards as the calls they stand for.
#include "platform/win/direct_raster.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/platform/gdi_canvas.h"

using gdi_test::Canvas;
using gdi_test::Selected;

namespace {

struct Stroke {
  POINT from, to;
  int style, width;
  COLORREF color;
};

// Draws the strokes through the calls, each a pen selected, a move, a line
// and the end pixel, as drawing objects draw a line.
void DrawByCalls(HDC dc, const std::vector<Stroke>& strokes) {
  for (const Stroke& s : strokes) {
    Selected pen(dc, CreatePen(s.style, s.width, s.color));
    MoveToEx(dc, s.from.x, s.from.y, nullptr);
    LineTo(dc, s.to.x, s.to.y);
    SetPixel(dc, s.to.x, s.to.y, s.color);
  }
}

void DrawDirectly(HDC dc, const std::vector<Stroke>& strokes) {
  std::optional<DirectRaster> raster = DirectRaster::Of(dc);
  ASSERT_TRUE(raster);
  for (const Stroke& s : strokes) {
    const DirectRaster::Pen pen = raster->MakePen(s.style, s.width, s.color);
    raster->Line(s.from, s.to, pen);
    raster->Pixel(s.to, pen);
  }
  raster->Finish();
}

// Both contexts in the same state for the next call: position, dash phase
// (a LineTo that follows without a move goes on with the pattern).
void ExpectSameState(HDC calls, HDC direct, const char* id) {
  POINT a{}, b{};
  GetCurrentPositionEx(calls, &a);
  GetCurrentPositionEx(direct, &b);
  EXPECT_EQ(a.x, b.x) << id;
  EXPECT_EQ(a.y, b.y) << id;
  Selected penA(calls, CreatePen(PS_DOT, 0, RGB(1, 2, 3)));
  Selected penB(direct, CreatePen(PS_DOT, 0, RGB(1, 2, 3)));
  LineTo(calls, a.x + 7, a.y);
  LineTo(direct, b.x + 7, b.y);
}

}  // namespace

TEST(DirectRaster, DrawsThePixelsOfTheCallsItStandsFor) {
  // Every pen style (an unknown one and the null pen among them), widths
  // from none to wide, transparent and opaque gaps, a clip rectangle and a
  // shifted origin, lines in and out of the picture and of no length.
  struct Case {
    const char* id;
    int bkMode;
    bool clip;
    POINT origin;
  } cases[] = {
      {"plain", TRANSPARENT, false, {0, 0}},
      {"opaque gaps", OPAQUE, false, {0, 0}},
      {"clipped", TRANSPARENT, true, {0, 0}},
      {"shifted and clipped, opaque", OPAQUE, true, {-7, 5}},
  };
  std::mt19937 random(63);
  auto coordinate = [&](int size) { return std::uniform_int_distribution<int>(-size / 2, size * 3 / 2)(random); };
  for (const Case& c : cases) {
    std::vector<Stroke> strokes;
    for (int i = 0; i < 300; ++i) {
      Stroke s;
      s.from = {coordinate(64), coordinate(48)};
      const bool point = i % 7 == 0;
      s.to = point ? s.from : POINT{coordinate(64), coordinate(48)};
      s.style = std::uniform_int_distribution<int>(0, 7)(random);
      s.width = i % 3 == 0 ? std::uniform_int_distribution<int>(2, 9)(random) : i % 2;
      s.color = RGB(i * 7, 255 - i, i * 13);
      strokes.push_back(s);
    }
    Canvas calls(64, 48), direct(64, 48);
    calls.Scramble();
    direct.Scramble();
    for (HDC dc : {calls.dc(), direct.dc()}) {
      SetBkMode(dc, c.bkMode);
      SetBkColor(dc, RGB(9, 99, 199));
      SetWindowOrgEx(dc, c.origin.x, c.origin.y, nullptr);
      if (c.clip) {
        HRGN region = CreateRectRgn(5, 4, 50, 40);
        SelectClipRgn(dc, region);
        DeleteObject(region);
      }
    }
    DrawByCalls(calls.dc(), strokes);
    DrawDirectly(direct.dc(), strokes);
    EXPECT_EQ(direct.Pixels(), calls.Pixels()) << c.id;
    ExpectSameState(calls.dc(), direct.dc(), c.id);
    EXPECT_EQ(direct.Pixels(), calls.Pixels()) << c.id << ", then a line with no move";
  }
}

TEST(DirectRaster, AnswersTheClipBoxOfTheContext) {
  Canvas canvas(40, 30);
  SetWindowOrgEx(canvas.dc(), 3, -2, nullptr);
  HRGN region = CreateRectRgn(5, 4, 50, 20);
  SelectClipRgn(canvas.dc(), region);
  DeleteObject(region);
  RECT expected{}, box{};
  const int kind = GetClipBox(canvas.dc(), &expected);
  std::optional<DirectRaster> raster = DirectRaster::Of(canvas.dc());
  ASSERT_TRUE(raster);
  EXPECT_EQ(raster->ClipBox(box), kind);
  EXPECT_EQ(box.left, expected.left);
  EXPECT_EQ(box.top, expected.top);
  EXPECT_EQ(box.right, expected.right);
  EXPECT_EQ(box.bottom, expected.bottom);
}

TEST(DirectRaster, IsOnlyForPlainCopiesIntoPixels) {
  Canvas canvas(20, 20);
  EXPECT_TRUE(DirectRaster::Of(canvas.dc()));
  SetROP2(canvas.dc(), R2_NOT);
  EXPECT_FALSE(DirectRaster::Of(canvas.dc()));
  SetROP2(canvas.dc(), R2_COPYPEN);
  HRGN a = CreateRectRgn(0, 0, 5, 5), b = CreateRectRgn(10, 10, 15, 15);
  CombineRgn(a, a, b, RGN_OR);
  SelectClipRgn(canvas.dc(), a);
  EXPECT_FALSE(DirectRaster::Of(canvas.dc())) << "a clip that is no rectangle";
  DeleteObject(a);
  DeleteObject(b);
  EXPECT_FALSE(DirectRaster::Of(nullptr));
}

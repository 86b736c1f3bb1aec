// Region sizes, the clip box, combining clips, and region fills in logical
// units under the raster operation.
#include <gtest/gtest.h>

#include "platform/owl/dc.h"
#include "platform/win/gdi/region.h"
#include "platform/win/winuser.h"
#include "tests/platform/gdi_canvas.h"

using gdi_test::Canvas;
using gdi_test::Picture;
using gdi_test::Rgn;

namespace {

HBRUSH Black() { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }

}  // namespace

TEST(GdiRegionSize, FiguresTallerThanTheLimitAreRefused) {
  // A filled arrow of a huge mark at an extreme zoom: 2^28 rows.
  const POINT tall[] = {{0, 0}, {10, 1 << 28}, {-10, 1 << 28}};
  EXPECT_EQ(CreatePolygonRgn(tall, 3, ALTERNATE), nullptr);
  EXPECT_EQ(CreateEllipticRgn(0, -(1 << 27), 10, 1 << 27), nullptr);
  EXPECT_FALSE(FillRgn(Canvas(2, 2).dc(), nullptr, Black()));

  // At the limit they are still built.
  const int limit = static_cast<int>(gdi::Region::MaxRows) - 4;
  const POINT justFits[] = {{0, 0}, {4, limit}, {-4, limit}};
  Rgn fits(CreatePolygonRgn(justFits, 3, ALTERNATE));
  EXPECT_NE(fits.handle, nullptr);
}

TEST(GdiRegionSize, BuiltWithinABoxHoldsTheFigureOnTheBoxRowsOnly) {
  const RECT box{-5, 10, 30, 14};
  const POINT tall[] = {{0, -(1 << 29)}, {20, 1 << 29}, {-20, 1 << 29}};
  Rgn bounded(CreatePolygonRgnWithin(tall, 3, ALTERNATE, &box));
  ASSERT_NE(bounded.handle, nullptr);
  RECT got{};
  GetRgnBox(bounded, &got);
  EXPECT_EQ(got.top, 10);
  EXPECT_EQ(got.bottom, 14);
  EXPECT_TRUE(PtInRegion(bounded, 0, 12));

  // Cut to the box rows it equals the whole figure cut the same way.
  const POINT small[] = {{3, 0}, {17, 20}, {0, 25}};
  Rgn whole(CreatePolygonRgn(small, 3, WINDING)), part(CreatePolygonRgnWithin(small, 3, WINDING, &box));
  Rgn rows(CreateRectRgn(-100, 10, 100, 14));
  CombineRgn(whole, whole, rows, RGN_AND);
  EXPECT_TRUE(EqualRgn(whole, part));

  Rgn ellipse(CreateEllipticRgn(0, 0, 20, 30)), ellipsePart(CreateEllipticRgnWithin(0, 0, 20, 30, &box));
  CombineRgn(ellipse, ellipse, rows, RGN_AND);
  EXPECT_TRUE(EqualRgn(ellipse, ellipsePart));
  Rgn hugeEllipse(CreateEllipticRgnWithin(-(1 << 30), -(1 << 30), 1 << 30, 1 << 30, &box));
  EXPECT_NE(hugeEllipse.handle, nullptr);
}

TEST(GdiClip, ClipBoxIsTheVisibleAreaInLogicalUnits) {
  Canvas canvas(10, 8);
  RECT box{};
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.bottom, 8);

  // A clip partly outside the bitmap is cut to it; the window origin moves
  // the logical box.
  Rgn left(CreateRectRgn(-4, 2, 3, 6)), right(CreateRectRgn(7, 2, 20, 6));
  CombineRgn(left, left, right, RGN_OR);
  SelectClipRgn(canvas.dc(), left);
  SetWindowOrgEx(canvas.dc(), -100, 50, nullptr);
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, -100);
  EXPECT_EQ(box.top, 52);
  EXPECT_EQ(box.right, -90);
  EXPECT_EQ(box.bottom, 56);

  Rgn outside(CreateRectRgn(30, 30, 40, 40));
  SelectClipRgn(canvas.dc(), outside);
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), NULLREGION);
  EXPECT_EQ(GetClipBox(nullptr, &box), ERROR);
}

TEST(GdiClip, ClipBoxKindFollowsWhatTheBitmapLeavesOfTheClip) {
  // Two rectangles on a 10x8 bitmap, as device boxes; the kind and box of
  // what is visible.
  const struct {
    const char* id;
    RECT a, b;
    int kind;
    RECT box;
  } cases[] = {
      {"an L wholly inside", {1, 1, 4, 3}, {1, 3, 2, 6}, COMPLEXREGION, {1, 1, 4, 6}},
      {"an L whose foot lies outside", {2, 1, 5, 4}, {2, 9, 8, 12}, SIMPLEREGION, {2, 1, 5, 4}},
      {"two parts, both outside", {-5, 0, -1, 4}, {0, 20, 3, 30}, NULLREGION, {0, 0, 0, 0}},
      {"one rectangle across the edge", {6, 5, 14, 7}, {6, 5, 14, 7}, SIMPLEREGION, {6, 5, 10, 7}},
  };
  for (const auto& c : cases) {
    Canvas canvas(10, 8);
    Rgn clip(CreateRectRgnIndirect(&c.a)), other(CreateRectRgnIndirect(&c.b));
    CombineRgn(clip, clip, other, RGN_OR);
    SelectClipRgn(canvas.dc(), clip);
    RECT box{-1, -1, -1, -1};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), c.kind) << c.id;
    EXPECT_EQ(box.left, c.box.left) << c.id;
    EXPECT_EQ(box.top, c.box.top) << c.id;
    EXPECT_EQ(box.right, c.box.right) << c.id;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.id;
  }
}

TEST(GdiClip, ExtSelectClipRgnCombinesWithTheCurrentClip) {
  // Current clip [0,6) x [0,1) (or none: the whole 8-pixel row); the
  // region [4,8). A full row drawn shows what the clip lets through.
  const struct {
    const char* id;
    bool withClip;
    int mode;
    int kind;
    const char* row;
  } cases[] = {
      {"and", true, RGN_AND, SIMPLEREGION, "....##.."},
      {"or", true, RGN_OR, SIMPLEREGION, "########"},
      {"xor", true, RGN_XOR, COMPLEXREGION, "####..##"},
      {"diff", true, RGN_DIFF, SIMPLEREGION, "####...."},
      {"copy", true, RGN_COPY, SIMPLEREGION, "....####"},
      {"and without clip", false, RGN_AND, SIMPLEREGION, "....####"},
      {"diff without clip", false, RGN_DIFF, SIMPLEREGION, "####...."},
  };
  for (const auto& c : cases) {
    owl::TMemoryDC dc;
    owl::TBitmap bitmap(dc, 8, 1);
    dc.SelectObject(bitmap);
    dc.PatBlt(owl::TRect(0, 0, 8, 1), WHITENESS);
    if (c.withClip) dc.SelectClipRgn(owl::TRegion(owl::TRect(0, 0, 6, 1)));
    EXPECT_EQ(dc.ExtSelectClipRgn(owl::TRegion(owl::TRect(4, 0, 8, 1)), c.mode), c.kind) << c.id;
    dc.PatBlt(owl::TRect(0, 0, 8, 1), BLACKNESS);
    std::string row;
    for (int x = 0; x < 8; ++x) row += dc.GetPixel(owl::TPoint(x, 0)) == 0 ? '#' : '.';
    EXPECT_EQ(row, c.row) << c.id;
  }
  Canvas canvas(2, 2);
  EXPECT_EQ(ExtSelectClipRgn(canvas.dc(), nullptr, RGN_AND), ERROR);
  EXPECT_EQ(ExtSelectClipRgn(canvas.dc(), nullptr, RGN_COPY), SIMPLEREGION);  // clip removed
}

TEST(GdiClip, TdcClipBoxWrapper) {
  owl::TMemoryDC dc;
  owl::TBitmap bitmap(dc, 6, 5);
  dc.SelectObject(bitmap);
  dc.SetViewportOrg(owl::TPoint(2, 1));
  EXPECT_EQ(dc.GetClipBox(), owl::TRect(-2, -1, 4, 4));
}

TEST(GdiRegionFill, FillRgnIsInLogicalUnits) {
  Canvas canvas(6, 3);
  SetViewportOrgEx(canvas.dc(), 3, 0, nullptr);
  SetWindowOrgEx(canvas.dc(), 0, -1, nullptr);
  Rgn region(CreateRectRgn(-2, 0, 1, 1));
  EXPECT_TRUE(FillRgn(canvas.dc(), region, Black()));
  // FillRect the same way.
  const RECT rect{-3, 1, -1, 2};
  FillRect(canvas.dc(), &rect, Black());
  SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
  SetWindowOrgEx(canvas.dc(), 0, 0, nullptr);
  EXPECT_EQ(canvas.Draw(), (Picture{"......", ".###..", "##...."}));
}

// A filled arrow drawn twice with R2_NOT leaves no trace, and once inverts
// exactly the pixels the brush covers; FillRect keeps copying.
TEST(GdiRegionFill, FillRgnUnderNotTwiceRestoresEveryPixel) {
  const POINT arrow[] = {{2, 9}, {17, 4}, {15, 15}};
  Rgn region(CreatePolygonRgn(arrow, 3, ALTERNATE));
  Canvas copy(20, 20), inverted(20, 20), scrambled(20, 20);
  FillRgn(copy.dc(), region, Black());
  SetROP2(inverted.dc(), R2_NOT);
  FillRgn(inverted.dc(), region, Black());
  EXPECT_EQ(inverted.Draw(), copy.Draw());

  scrambled.Scramble();
  const std::vector<COLORREF> before = scrambled.Pixels();
  SetROP2(scrambled.dc(), R2_NOT);
  // Drawn moved by the viewport origin, read back without it.
  auto fill = [&](auto how) {
    SetViewportOrgEx(scrambled.dc(), 1, 2, nullptr);
    how();
    SetViewportOrgEx(scrambled.dc(), 0, 0, nullptr);
  };
  fill([&] { FillRgn(scrambled.dc(), region, Black()); });
  EXPECT_NE(scrambled.Pixels(), before);
  fill([&] { FillRgn(scrambled.dc(), region, Black()); });
  EXPECT_EQ(scrambled.Pixels(), before);

  const RECT all{-1, -2, 19, 18};
  fill([&] { FillRect(scrambled.dc(), &all, Black()); });
  fill([&] { FillRect(scrambled.dc(), &all, Black()); });
  EXPECT_EQ(scrambled.Draw(), Picture(20, std::string(20, '#')));
}

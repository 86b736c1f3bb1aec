// Regions: construction, combination, filling and clipping.
#include <gtest/gtest.h>

#include "tests/platform/gdi_canvas.h"

using gdi_test::Canvas;
using gdi_test::Picture;
using gdi_test::Rgn;
using gdi_test::Selected;

// The five points trace a star whose central pentagon is crossed twice: alternate mode leaves it
// out, winding mode fills it.
TEST(GdiRegion, StarUnderAlternateAndWinding) {
  const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  Rgn alternate(CreatePolygonRgn(star, 5, ALTERNATE));
  Rgn winding(CreatePolygonRgn(star, 5, WINDING));
  EXPECT_FALSE(PtInRegion(alternate, 10, 11));  // the pentagon in the middle
  EXPECT_TRUE(PtInRegion(winding, 10, 11));
  for (HRGN r : {alternate.handle, winding.handle}) {
    EXPECT_TRUE(PtInRegion(r, 10, 3));   // top point
    EXPECT_TRUE(PtInRegion(r, 2, 7));    // left point
    EXPECT_FALSE(PtInRegion(r, 10, 17));  // between the lower points
    RECT box{};
    EXPECT_EQ(GetRgnBox(r, &box), COMPLEXREGION);
    // Both modes share the same outline, so the boxes agree as well.
    EXPECT_EQ(box.top, 2);  // the tip is narrower than a pixel above row 2
    EXPECT_EQ(box.bottom, 19);
  }
  // Winding = alternate plus the pentagon.
  Rgn difference(CreateRectRgn(0, 0, 0, 0));
  // The target region must already exist, hence the empty rectangle; winding minus alternate
  // leaves just the pentagon.
  EXPECT_EQ(CombineRgn(difference, winding, alternate, RGN_DIFF), COMPLEXREGION);
  RECT box{};
  GetRgnBox(difference, &box);
  // The pentagon lies strictly inside the star's horizontal span, so its box starts right of 4 and
  // ends left of 16.
  EXPECT_GT(box.left, 4);
  EXPECT_LT(box.right, 16);
}

// The rectangle covers x 2 to 5 and y 3 to 4; its right and bottom edges belong outside.
TEST(GdiRegion, RectangleAndEllipseLeaveOutRightAndBottom) {
  Rgn rect(CreateRectRgn(2, 3, 6, 5));
  EXPECT_TRUE(PtInRegion(rect, 2, 3));
  EXPECT_TRUE(PtInRegion(rect, 5, 4));
  EXPECT_FALSE(PtInRegion(rect, 6, 4));
  EXPECT_FALSE(PtInRegion(rect, 5, 5));
  RECT box{};
  EXPECT_EQ(GetRgnBox(rect, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 6);

  // The ellipse region's box equals the given box, yet its corner pixel (0,0) is outside the
  // curve.
  Rgn ellipse(CreateEllipticRgn(0, 0, 10, 6));
  EXPECT_EQ(GetRgnBox(ellipse, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.bottom, 6);
  EXPECT_FALSE(PtInRegion(ellipse, 0, 0));
  EXPECT_TRUE(PtInRegion(ellipse, 5, 3));

  // A rectangle of zero width gives an empty region.
  Rgn empty(CreateRectRgn(4, 4, 4, 9));
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
}

// Point (0,0) lies only in the first square, (3,3) in both, (5,5) only in the second; RGN_COPY
// copies the first source and ignores the second.
TEST(GdiRegion, CombineModes) {
  // Two overlapping squares: [0,4) and [2,6) in both directions.
  const struct {
    int mode;
    int kind;
    bool at00, at33, at55;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, false, true, false},
      {RGN_OR, COMPLEXREGION, true, true, true},
      {RGN_XOR, COMPLEXREGION, true, false, true},
      {RGN_DIFF, COMPLEXREGION, true, false, false},
      {RGN_COPY, SIMPLEREGION, true, true, false},
  };
  for (const auto& c : cases) {
    Rgn a(CreateRectRgn(0, 0, 4, 4)), b(CreateRectRgn(2, 2, 6, 6)), result(CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(CombineRgn(result, a, b, c.mode), c.kind) << c.mode;
    EXPECT_EQ(PtInRegion(result, 0, 0), c.at00) << c.mode;
    EXPECT_EQ(PtInRegion(result, 3, 3), c.at33) << c.mode;
    EXPECT_EQ(PtInRegion(result, 5, 5), c.at55) << c.mode;
  }
}

// The target may also be one of the sources; two squares that touch along a side merge into one
// simple rectangle.
TEST(GdiRegion, CombineIntoOneOfItsSources) {
  Rgn a(CreateRectRgn(0, 0, 4, 4)), b(CreateRectRgn(4, 0, 8, 4));
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), SIMPLEREGION);  // two touching squares make one rectangle
  Rgn whole(CreateRectRgn(0, 0, 8, 4));
  EXPECT_TRUE(EqualRgn(a, whole));
  // Removing a region that covers all of "a" leaves it empty.
  EXPECT_EQ(CombineRgn(a, a, whole, RGN_DIFF), NULLREGION);
  // A null second source makes RGN_AND fail with ERROR.
  EXPECT_EQ(CombineRgn(a, whole, nullptr, RGN_AND), ERROR);
}

TEST(GdiRegion, OffsetMovesEveryPixel) {
  Rgn r(CreateEllipticRgn(0, 0, 8, 8)), moved(CreateEllipticRgn(5, -3, 13, 5));
  EXPECT_FALSE(EqualRgn(r, moved));
  OffsetRgn(r, 5, -3);
  EXPECT_TRUE(EqualRgn(r, moved));
  RECT box{}, expected{};
  GetRgnBox(r, &box);
  GetRgnBox(moved, &expected);
  EXPECT_EQ(box.left, expected.left);
  EXPECT_EQ(box.top, expected.top);
  EXPECT_EQ(box.right, expected.right);
  EXPECT_EQ(box.bottom, expected.bottom);
  // The offset moves the ellipse without changing its width of 8.
  EXPECT_EQ(box.right - box.left, 8);
}

// The XOR of two overlapping rectangles leaves their shared pixel (2,1) unpainted, shown by the
// gap in the second row.
TEST(GdiRegion, FillRgnPaintsExactlyTheRegion) {
  Canvas canvas(6, 4);
  Rgn a(CreateRectRgn(0, 0, 3, 2)), b(CreateRectRgn(2, 1, 5, 4)), both(CreateRectRgn(0, 0, 0, 0));
  CombineRgn(both, a, b, RGN_XOR);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(FillRgn(canvas.dc(), both, black));
  EXPECT_EQ(canvas.Draw(), (Picture{"###...", "##.##.", "..###.", "..###."}));
}

TEST(GdiRegion, ClipRegionLimitsEveryKindOfDrawing) {
  Canvas canvas(8, 8);
  Rgn clip(CreateRectRgn(0, 0, 8, 8)), hole(CreateRectRgn(2, 2, 6, 6));
  // The clip is the 8 by 8 square with a 4 by 4 hole from (2,2) to (5,5).
  CombineRgn(clip, clip, hole, RGN_DIFF);
  EXPECT_EQ(SelectClipRgn(canvas.dc(), clip), COMPLEXREGION);
  DeleteObject(clip.handle);  // the DC keeps its own copy
  clip.handle = nullptr;
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  Rectangle(canvas.dc(), 1, 1, 7, 7);
  MoveToEx(canvas.dc(), 0, 4, nullptr);
  LineTo(canvas.dc(), 8, 4);
  SetPixel(canvas.dc(), 3, 3, 0);
  PatBlt(canvas.dc(), 3, 0, 2, 8, BLACKNESS);
  // Reading a pixel is also limited by the clip: (3,3) lies in the hole, so GetPixel answers
  // CLR_INVALID.
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), CLR_INVALID);  // outside the clip

  EXPECT_EQ(SelectClipRgn(canvas.dc(), nullptr), SIMPLEREGION);
  // Rectangle, line, SetPixel and PatBlt all stop at the hole: the rectangle's ring, the row-4
  // line and the PatBlt columns show only outside it.
  EXPECT_EQ(canvas.Draw(), (Picture{"...##...", ".######.", ".#....#.", ".#....#.", "##....##", ".#....#.",
                                    ".######.", "...##..."}));
}

// The clip covers device x 0 to 2; the viewport origin moves the line from logical -2..4 to device
// 0..6, and the clip does not move with it, so only device x 0 to 2 is painted, not 2 to 4.
TEST(GdiRegion, ClipIsInDeviceCoordinates) {
  Canvas canvas(6, 1);
  Rgn clip(CreateRectRgn(0, 0, 3, 1));
  SelectClipRgn(canvas.dc(), clip);
  SetViewportOrgEx(canvas.dc(), 2, 0, nullptr);
  MoveToEx(canvas.dc(), -2, 0, nullptr);
  LineTo(canvas.dc(), 4, 0);
  SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
  SelectClipRgn(canvas.dc(), nullptr);
  EXPECT_EQ(canvas.Draw()[0], "###...");
}

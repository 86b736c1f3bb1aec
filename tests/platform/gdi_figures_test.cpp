// Closed figures and arcs on real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "platform/win/gdi/ellipse_path.h"
#include "tests/platform/gdi_canvas.h"

using gdi_test::Canvas;
using gdi_test::Picture;
using gdi_test::Selected;

namespace {

RECT InclusiveInkBox(const Canvas& canvas, int width, int height) {
  RECT box{width, height, -1, -1};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (canvas.At(x, y) == RGB(255, 255, 255)) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x);
      box.bottom = std::max<LONG>(box.bottom, y);
    }
  }
  return box;
}

}  // namespace

TEST(GdiFigure, RectangleLeavesOutRightAndBottomEdge) {
  Canvas canvas(7, 6);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  Selected brush(canvas.dc(), CreateSolidBrush(RGB(255, 0, 0)));
  Rectangle(canvas.dc(), 1, 1, 6, 5);
  EXPECT_EQ(canvas.Draw(), (Picture{".......", ".#####.", ".#ooo#.", ".#ooo#.", ".#####.", "......."}));
}

TEST(GdiFigure, RectangleWithNullPenIsOnePixelSmaller) {
  Canvas canvas(7, 6);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  Rectangle(canvas.dc(), 1, 1, 6, 5);
  EXPECT_EQ(canvas.Draw(), (Picture{".......", ".####..", ".####..", ".####..", ".......", "......."}));
}

TEST(GdiFigure, NullBrushLeavesTheInside) {
  Canvas canvas(6, 5);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  LOGBRUSH hollow{BS_NULL, RGB(1, 2, 3), 0};
  Selected brush(canvas.dc(), CreateBrushIndirect(&hollow));
  Rectangle(canvas.dc(), 0, 0, 5, 4);
  EXPECT_EQ(canvas.Draw(), (Picture{"#####.", "#...#.", "#...#.", "#####.", "......"}));
}

TEST(GdiFigure, EllipseFitsInsideItsBoxAndIsSymmetric) {
  for (int size : {3, 8, 11, 24}) {
    Canvas canvas(size + 4, size + 4);
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    Ellipse(canvas.dc(), 2, 2, 2 + size, 2 + size);
    const RECT box = InclusiveInkBox(canvas, size + 4, size + 4);
    EXPECT_EQ(box.left, 2) << size;
    EXPECT_EQ(box.top, 2) << size;
    EXPECT_EQ(box.right, size + 1) << size;  // last inked column: right - 1
    EXPECT_EQ(box.bottom, size + 1) << size;
    const Picture picture = canvas.Draw();
    for (int y = 2; y < size + 2; ++y) {
      for (int x = 2; x < size + 2; ++x) {
        EXPECT_EQ(picture[y][x], picture[y][size + 3 - x]) << size << " mirrored " << x << "," << y;
        EXPECT_EQ(picture[y][x], picture[size + 3 - y][x]) << size << " upside down " << x << "," << y;
      }
    }
  }
}

TEST(GdiFigure, EllipseOutlineIsClosedAndFilled) {
  Canvas canvas(9, 9);
  Selected brush(canvas.dc(), CreateSolidBrush(RGB(0, 0, 255)));
  Ellipse(canvas.dc(), 0, 0, 9, 9);
  const Picture picture = canvas.Draw();
  // Every row crosses the outline, and the middle is the brush's.
  for (int y = 0; y < 9; ++y) EXPECT_NE(picture[y].find('#'), std::string::npos) << y;
  EXPECT_EQ(canvas.At(4, 4), RGB(0, 0, 255));
  EXPECT_EQ(picture[4][0], '#');
  EXPECT_EQ(picture[0][4], '#');
  EXPECT_EQ(picture[0][0], '.');
}

TEST(GdiFigure, ArcRunsCounterClockwiseFromStartToEnd) {
  // Start on the east radial, end on the north one: the upper right quarter.
  Canvas canvas(21, 21);
  Arc(canvas.dc(), 0, 0, 21, 21, 20, 10, 10, 0);
  const Picture picture = canvas.Draw();
  EXPECT_EQ(picture[10][20], '#');  // start point drawn
  EXPECT_EQ(picture[3][17], '#');   // on the quarter
  EXPECT_EQ(picture[0][10], '.');   // the end point is left out, as for LineTo
  EXPECT_EQ(picture[0][11], '#');
  EXPECT_EQ(picture[17][17], '.');  // lower right: not on the arc
  EXPECT_EQ(picture[3][3], '.');    // upper left: not on the arc
  const RECT box = InclusiveInkBox(canvas, 21, 21);
  EXPECT_EQ(box.left, 11);
  EXPECT_EQ(box.bottom, 10);

  // Swapping the radials draws the other three quarters.
  Canvas other(21, 21);
  Arc(other.dc(), 0, 0, 21, 21, 10, 0, 20, 10);
  const Picture rest = other.Draw();
  EXPECT_EQ(rest[17][17], '#');
  EXPECT_EQ(rest[3][3], '#');
  EXPECT_EQ(rest[3][17], '.');
}

TEST(GdiFigure, ArcWithEqualRadialsIsTheWholeEllipse) {
  Canvas arc(15, 11), ellipse(15, 11);
  // Different points on the same radial count as equal.
  Arc(arc.dc(), 0, 0, 15, 11, 14, 5, 30, 5);
  SelectObject(ellipse.dc(), GetStockObject(NULL_BRUSH));
  Ellipse(ellipse.dc(), 0, 0, 15, 11);
  EXPECT_EQ(arc.Draw(), ellipse.Draw());
}

TEST(GdiFigure, PolygonFillModes) {
  // A five-pointed star: its middle is inside under WINDING only.
  const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  for (int mode : {ALTERNATE, WINDING}) {
    Canvas canvas(21, 21);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    SetPolyFillMode(canvas.dc(), mode);
    EXPECT_EQ(GetPolyFillMode(canvas.dc()), mode);
    Polygon(canvas.dc(), star, 5);
    EXPECT_EQ(canvas.At(10, 11), mode == WINDING ? RGB(0, 0, 0) : RGB(255, 255, 255)) << mode;
    EXPECT_EQ(canvas.At(10, 3), RGB(0, 0, 0)) << mode;  // a point of the star
  }
}

TEST(GdiFigure, PolygonOutlineIncludesItsVertices) {
  Canvas canvas(6, 6);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  const POINT square[] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
  Polygon(canvas.dc(), square, 4);
  EXPECT_EQ(canvas.Draw(), (Picture{"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}));
}

// Each figure, drawn once with R2_NOT on white, inverts exactly the pixels
// the copy pen paints (no pixel is touched twice); drawn twice, it restores
// every pixel of any picture.
TEST(GdiFigure, NotTwiceRestoresAndTouchesEachPixelOnce) {
  const POINT zigzag[] = {{1, 1}, {18, 4}, {2, 9}, {17, 15}, {1, 1}};
  const POINT bow[] = {{2, 2}, {17, 17}, {17, 2}, {2, 17}};
  const struct {
    const char* id;
    int penStyle;
    int penWidth;
    std::function<void(HDC)> draw;
  } cases[] = {
      {"line", PS_SOLID, 0, [](HDC dc) { MoveToEx(dc, 1, 2, nullptr), LineTo(dc, 17, 13); }},
      {"polyline", PS_SOLID, 0, [&](HDC dc) { Polyline(dc, zigzag, 5); }},
      {"line chain", PS_DASH, 0,
       [&](HDC dc) {
         // Separate calls: each pixel once where the chain does not cross itself.
         MoveToEx(dc, bow[0].x, bow[0].y, nullptr);
         for (const POINT& p : bow) LineTo(dc, p.x, p.y + 1);
       }},
      {"wide polyline", PS_SOLID, 4, [&](HDC dc) { Polyline(dc, zigzag, 5); }},
      {"polygon", PS_SOLID, 0, [&](HDC dc) { Polygon(dc, bow, 4); }},
      {"dotted polygon", PS_DOT, 0, [&](HDC dc) { Polygon(dc, bow, 4); }},
      {"wide polygon", PS_SOLID, 3, [&](HDC dc) { Polygon(dc, bow, 4); }},
      {"rectangle", PS_SOLID, 0, [](HDC dc) { Rectangle(dc, 2, 3, 17, 15); }},
      {"ellipse", PS_SOLID, 0, [](HDC dc) { Ellipse(dc, 1, 2, 18, 17); }},
      {"dashed ellipse", PS_DASHDOT, 0, [](HDC dc) { Ellipse(dc, 1, 2, 18, 17); }},
      {"arc", PS_SOLID, 0, [](HDC dc) { Arc(dc, 0, 0, 19, 19, 19, 3, 0, 19); }},
      {"whole arc", PS_DOT, 0, [](HDC dc) { Arc(dc, 0, 0, 19, 19, 19, 9, 19, 9); }},
  };
  for (const auto& c : cases) {
    Canvas copy(20, 20), inverted(20, 20), scrambled(20, 20);
    for (HDC dc : {copy.dc(), inverted.dc(), scrambled.dc()}) {
      SelectObject(dc, CreatePen(c.penStyle, c.penWidth, 0));
      SelectObject(dc, GetStockObject(BLACK_BRUSH));
      SetBkColor(dc, 0);
    }
    c.draw(copy.dc());
    SetROP2(inverted.dc(), R2_NOT);
    c.draw(inverted.dc());
    EXPECT_EQ(inverted.Draw(), copy.Draw()) << c.id;

    scrambled.Scramble();
    const std::vector<COLORREF> before = scrambled.Pixels();
    SetROP2(scrambled.dc(), R2_NOT);
    c.draw(scrambled.dc());
    EXPECT_NE(scrambled.Pixels(), before) << c.id;
    c.draw(scrambled.dc());
    EXPECT_EQ(scrambled.Pixels(), before) << c.id;
    for (HDC dc : {copy.dc(), inverted.dc(), scrambled.dc()}) {
      DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
    }
  }
}

TEST(GdiFigure, SetPixelIgnoresTheRasterOperation) {
  Canvas canvas(2, 1);
  SetROP2(canvas.dc(), R2_NOT);
  EXPECT_EQ(SetPixel(canvas.dc(), 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(canvas.At(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(SetPixel(canvas.dc(), 5, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(canvas.dc(), -1, 0), CLR_INVALID);
}

TEST(GdiFigure, HugeEllipsesAndArcsDrawOnlyTheirVisiblePart) {
  // Radii far beyond the picture: drawn as paths of segments, clipped.
  Canvas canvas(8, 8);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  Ellipse(canvas.dc(), -1000000, -1000000, 1000000, 1000000);  // passes far outside
  Arc(canvas.dc(), -1000000, -1000000, 1000000, 1000000, 0, 0, 0, 0);
  EXPECT_EQ(canvas.Draw(), (Picture(8, "........")));
  Ellipse(canvas.dc(), 2, -500000, 1000002, 500000);  // its west point is (2, 0)
  const Picture picture = canvas.Draw();
  EXPECT_EQ(picture[0][2], '#');
  EXPECT_EQ(picture[7][2], '#');
  EXPECT_EQ(picture[4][1], '.');
  EXPECT_EQ(picture[4][4], '.');
}

TEST(GdiFigure, ArcCutToABoxListsThePixelsOfTheWholeArc) {
  // Only the part of an ellipse that reaches a box is traced, yet the
  // pixels are those of the whole outline's arc that lie there: where the
  // arc starts and ends is worked out as for the whole, for ellipses round
  // and thin, radials anywhere (the centre, far off, equal), boxes
  // anywhere about the ellipse.
  std::mt19937 random(11);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto size = [&] {
    return static_cast<int>(std::exp(std::uniform_real_distribution<double>(0, std::log(6000))(random)));
  };
  std::vector<POINT> whole, outline, cut, scratch;
  auto byRow = [](const POINT& a, const POINT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
  for (int i = 0; i < 1500; ++i) {
    const int w = size(), h = i % 3 == 0 ? w + uniform(-1, 1) : size();
    const POINT corner{uniform(-3000, 3000), uniform(-3000, 3000)};
    const RECT box{corner.x, corner.y, corner.x + w, corner.y + std::max(h, 1)};
    auto radial = [&]() -> POINT {
      switch (uniform(0, 3)) {
        case 0: return {corner.x + w / 2, corner.y + h / 2};
        case 1: return {uniform(corner.x - 9, corner.x + w + 9), uniform(corner.y - 9, corner.y + h + 9)};
        default: return {uniform(-90000, 90000), uniform(-90000, 90000)};
      }
    };
    const POINT start = radial(), end = i % 5 == 0 ? start : radial();
    const POINT at{uniform(corner.x - 40, corner.x + w + 40), uniform(corner.y - 40, corner.y + h + 40)};
    const RECT bounds{at.x, at.y, at.x + uniform(1, 900), at.y + uniform(1, 700)};
    gdi::ArcPixels(box, start, end, whole, outline);
    std::erase_if(whole, [&](const POINT& p) {
      return p.x < bounds.left || p.x >= bounds.right || p.y < bounds.top || p.y >= bounds.bottom;
    });
    ASSERT_TRUE(gdi::ArcPixelsWithin(box, start, end, bounds, cut, scratch));
    std::sort(whole.begin(), whole.end(), byRow);
    std::sort(cut.begin(), cut.end(), byRow);
    ASSERT_TRUE(std::equal(whole.begin(), whole.end(), cut.begin(), cut.end(),
                           [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }))
        << "ellipse " << box.left << " " << box.top << " " << box.right << " " << box.bottom << ", radials " << start.x
        << " " << start.y << ", " << end.x << " " << end.y << ", box " << bounds.left << " " << bounds.top << " "
        << bounds.right << " " << bounds.bottom << ": " << cut.size() << " pixels, the whole arc " << whole.size();
  }
}

TEST(GdiFigure, ArcWhoseRadialsPassThroughItsPixelsListsThePixelsOfTheWholeArc) {
  // Radials through pixels of the outline itself, or three times as far
  // from the centre along them, or through the pixels beside them, decide pixel by pixel where the
  // arc starts and ends: whether a pixel on or next to a radial belongs to
  // the arc is as for the whole outline, for round, thin and flat
  // ellipses, cut to the whole box and to part of it; and where a pixel is
  // said to be listed once, it is.
  std::mt19937 random(5);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::vector<POINT> whole, outline, cut, scratch;
  auto byRow = [](const POINT& a, const POINT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
  auto same = [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; };
  for (int i = 0; i < 4000; ++i) {
    const int w = i % 7 == 0 ? uniform(1, 3) : uniform(1, 260), h = i % 3 == 0 ? w + uniform(-1, 1) : uniform(1, 260);
    const POINT corner{uniform(-5000, 5000), uniform(-5000, 5000)};
    const RECT box{corner.x, corner.y, corner.x + w, corner.y + std::max(h, 1)};
    gdi::EllipsePixels(box, outline);
    ASSERT_FALSE(outline.empty());
    const LONG twiceX = box.left + box.right - 1, twiceY = box.top + box.bottom - 1;  // twice the centre
    auto radial = [&]() -> POINT {
      const POINT p = outline[uniform(0, static_cast<int>(outline.size()) - 1)];
      switch (uniform(0, 3)) {
        case 0: return p;
        case 1: return {3 * p.x - twiceX, 3 * p.y - twiceY};
        case 2: return {p.x + uniform(-1, 1), p.y + uniform(-1, 1)};
        default: return {(twiceX + 1) / 2, (twiceY + 1) / 2};
      }
    };
    const POINT start = radial(), end = i % 9 == 0 ? start : radial();
    const RECT bounds = i % 2 ? box
                              : RECT{uniform(box.left - 5, box.right), uniform(box.top - 5, box.bottom),
                                     uniform(box.left, box.right + 5), uniform(box.top, box.bottom + 5)};
    gdi::ArcPixels(box, start, end, whole, scratch);
    std::erase_if(whole, [&](const POINT& p) {
      return p.x < bounds.left || p.x >= bounds.right || p.y < bounds.top || p.y >= bounds.bottom;
    });
    bool once = false;
    ASSERT_TRUE(gdi::ArcPixelsWithin(box, start, end, bounds, cut, scratch, &once));
    std::sort(whole.begin(), whole.end(), byRow);
    std::sort(cut.begin(), cut.end(), byRow);
    ASSERT_TRUE(std::equal(whole.begin(), whole.end(), cut.begin(), cut.end(), same))
        << "ellipse " << box.left << " " << box.top << " " << box.right << " " << box.bottom << ", radials " << start.x
        << " " << start.y << ", " << end.x << " " << end.y << ", box " << bounds.left << " " << bounds.top << " "
        << bounds.right << " " << bounds.bottom << ": " << cut.size() << " pixels, the whole arc " << whole.size();
    if (once) {
      ASSERT_EQ(std::adjacent_find(cut.begin(), cut.end(), same), cut.end()) << "ellipse " << w << " x " << h;
    }
  }
}

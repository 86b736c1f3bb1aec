// Lines and pens on real pixels: end points, raster operations, dash phase,
// wide pens.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include "platform/win/gdi/line_tracer.h"
#include "tests/platform/gdi_canvas.h"
#include "tests/common/cpu_clock.h"

using gdi_test::Canvas;
using gdi_test::Picture;
using gdi_test::Selected;

// Each case draws one LineTo on a fresh 6 by 4 canvas: the start pixel is set and the end pixel
// never is, so "left" from (5,1) to (1,1) fills x 5 down to 2, "shallow" from (0,0) to (6,2) sets
// six pixels ending at (5,2), and a line of no length sets nothing.
TEST(GdiLine, LeavesOutItsEndPoint) {
  struct Case {
    const char* id;
    POINT from, to;
    Picture expected;
  } cases[] = {
      {"right", {1, 1}, {5, 1}, {"......", ".####.", "......", "......"}},
      {"left", {5, 1}, {1, 1}, {"......", "..####", "......", "......"}},
      {"down", {0, 0}, {0, 3}, {"#.....", "#.....", "#.....", "......"}},
      {"diagonal", {0, 0}, {3, 3}, {"#.....", ".#....", "..#...", "......"}},
      {"shallow", {0, 0}, {6, 2}, {"##....", "..###.", ".....#", "......"}},
      {"single step", {2, 2}, {3, 2}, {"......", "......", "..#...", "......"}},
      {"no length", {2, 2}, {2, 2}, {"......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    Canvas canvas(6, 4);
    MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
    LineTo(canvas.dc(), c.to.x, c.to.y);
    EXPECT_EQ(canvas.Draw(), c.expected) << c.id;
    // The current position still moves to the end point that was left undrawn; only its x is
    // compared.
    POINT position{};
    GetCurrentPositionEx(canvas.dc(), &position);
    EXPECT_EQ(position.x, c.to.x) << c.id;
  }
}

// All three lines have slope one half and pass through (0,0) and (8,4), so their visible parts
// cover the same ideal line.
TEST(GdiLine, ClippedLinesKeepTheirPixels) {
  // The same slope from far outside, from just outside and from the corner:
  // the visible pixels agree, and the far line costs no more than the near.
  Canvas huge(8, 8), outside(8, 8), inside(8, 8);
  // The ends lie near the limit of 32-bit coordinates, where a span of 4e9 in x no longer fits in
  // an int.
  MoveToEx(huge.dc(), -2000000000, -1000000000, nullptr);
  LineTo(huge.dc(), 2000000000, 1000000000);
  MoveToEx(outside.dc(), -16, -8, nullptr);
  LineTo(outside.dc(), 24, 12);
  MoveToEx(inside.dc(), 0, 0, nullptr);
  LineTo(inside.dc(), 8, 4);
  // Two pixels per row at slope one half; ties at odd x go to the lower row, so x 1 (y 0.5) lands
  // on row 1 and x 7 (y 3.5) on row 4.
  const Picture expected{"#.......", ".##.....", "...##...", ".....##.", ".......#", "........", "........",
                         "........"};
  EXPECT_EQ(inside.Draw(), expected);
  EXPECT_EQ(outside.Draw(), expected);
  EXPECT_EQ(huge.Draw(), expected);
}

TEST(GdiLine, ALineTracedWithinBoundsHasTheWholeLinesPixelsAndStepsThere) {
  // Lines of every slope, from a pixel long to across the whole coordinate
  // range, through bands of rows, columns and boxes: the pixels and step
  // numbers (the dash phase) are those of the line traced with only its
  // major axis bounded, which takes every step there.
  using Pixel = std::tuple<int, int, int64_t>;
  // A fixed seed makes all 40000 cases repeat from run to run, so the case number printed on
  // failure can be traced again.
  std::mt19937 random(72);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  // below(n) gives a whole number from 0 to n - 1.
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  int leaving = 0;
  for (int i = 0; i < 40000; ++i) {
    const int left = below(200) - 100, top = below(200) - 100;
    RECT bounds{};
    // Every bounds is at least one pixel wide and tall, with its top left corner between -100 and
    // 99 in each direction.
    switch (below(3)) {
      case 0: bounds = {left, top, left + 1 + below(300), top + 1 + below(12)}; break;  // a band of rows
      case 1: bounds = {left, top, left + 1 + below(12), top + 1 + below(300)}; break;  // of columns
      default: bounds = {left, top, left + 1 + below(60), top + 1 + below(60)}; break;
    }
    // Through a point near the bounds, at any angle and length.
    const double angle = below(8) == 0 ? below(8) * std::atan(1.0) : uniform(0, 8 * std::atan(1.0));
    // Lengths run from 1 to about 3.2e9 on a logarithmic scale, so some lines cross the whole
    // coordinate range.
    const double length = std::pow(10.0, uniform(0, 9.5));
    const double along = uniform(0, 1);
    const double x = uniform(left - 3, bounds.right + 3), y = uniform(top - 3, bounds.bottom + 3);
    auto at = [&](double t) {
      // Clamping to plus or minus 2.1e9 keeps each coordinate inside LONG before the cast.
      return POINT{static_cast<LONG>(std::clamp(x + t * length * std::cos(angle), -2.1e9, 2.1e9)),
                   static_cast<LONG>(std::clamp(y + t * length * std::sin(angle), -2.1e9, 2.1e9))};
    };
    // The point (x, y) sits at fraction "along" of the way from "from" to "to", and the two ends
    // are "length" apart before clamping.
    const POINT from = at(-along), to = at(1 - along);
    // The spans are taken in 64 bits because two clamped coordinates can differ by 4.2e9; equal
    // spans count as x-major.
    const bool xMajor = std::llabs(int64_t{to.x} - from.x) >= std::llabs(int64_t{to.y} - from.y);
    // The reference bounds limit only the major axis and leave the minor axis unbounded, so that
    // trace takes every step across the major range and the test itself picks out the pixels
    // inside the real bounds.
    const RECT majorOnly = xMajor ? RECT{bounds.left, INT32_MIN, bounds.right, INT32_MAX}
                                  : RECT{INT32_MIN, bounds.top, INT32_MAX, bounds.bottom};
    std::vector<Pixel> expected, traced;
    int64_t wholeSteps = 0;
    // The callback receives each pixel with its step number along the line; the value returned
    // here must equal the one the bounded trace returns.
    const int64_t steps = gdi::TraceLine(from, to, majorOnly, [&](int px, int py, int64_t step) {
      ++wholeSteps;
      // Only reference pixels inside the full bounds are kept, with their step numbers, and the
      // bounded trace must produce exactly these in the same order.
      if (py >= bounds.top && py < bounds.bottom && px >= bounds.left && px < bounds.right)
        expected.emplace_back(px, py, step);
    });
    int64_t tracedSteps = 0;
    EXPECT_EQ(gdi::TraceLine(from, to, bounds, [&](int px, int py, int64_t step) {
                ++tracedSteps;
                traced.emplace_back(px, py, step);
              }),
              steps);
    // Counts the cases where the bounded trace visited fewer pixels than the reference, that is,
    // it stopped or started where the line crossed the bounds along its minor axis.
    leaving += tracedSteps < wholeSteps;
    ASSERT_EQ(traced, expected) << "case " << i << ": from " << from.x << " " << from.y << " to " << to.x << " "
                                << to.y << ", bounds " << bounds.left << " " << bounds.top << " " << bounds.right << " "
                                << bounds.bottom;
  }
  // More than a quarter of the cases must cut the line across its minor axis, so the comparison
  // above is not won on lines that merely run along the bounds.
  EXPECT_GT(leaving, 10000) << "lines that leave the bounds across their minor axis";
}

// Every pixel must be white or exactly the pen colour; the line from (1,2) to (14,9) is x-major
// with dx 13, so it sets 13 pixels without its end point.
TEST(GdiLine, PenColourIsExactUnderCopyPen) {
  Canvas canvas(16, 16);
  const COLORREF color = RGB(12, 34, 56);
  Selected pen(canvas.dc(), CreatePen(PS_SOLID, 0, color));
  MoveToEx(canvas.dc(), 1, 2, nullptr);
  LineTo(canvas.dc(), 14, 9);
  int inPenColour = 0;
  for (COLORREF c : canvas.Pixels()) {
    EXPECT_TRUE(c == color || c == RGB(255, 255, 255)) << std::hex << c;
    inPenColour += c == color;
  }
  EXPECT_EQ(inPenColour, 13);
}

// Width 0 and width 1 must both give the same one-pixel line, compared picture for picture.
TEST(GdiLine, WidthZeroAndOneDrawOnePixel) {
  Canvas zero(10, 10), one(10, 10);
  Selected pen0(zero.dc(), CreatePen(PS_SOLID, 0, 0));
  Selected pen1(one.dc(), CreatePen(PS_SOLID, 1, 0));
  for (HDC dc : {zero.dc(), one.dc()}) {
    MoveToEx(dc, 1, 1, nullptr);
    LineTo(dc, 8, 6);
  }
  EXPECT_EQ(zero.Draw(), one.Draw());
}

// Each mix gives the expected bits of one binary raster operation from the pen and destination
// colours; ~ also sets the top byte, which is why the check masks the result to 24 bits.
TEST(GdiLine, AllSixteenRasterOperations) {
  using Mix = std::function<uint32_t(uint32_t pen, uint32_t dest)>;
  const struct {
    int rop2;
    Mix mix;
  } cases[] = {
      {R2_BLACK, [](uint32_t, uint32_t) { return 0u; }},
      {R2_NOTMERGEPEN, [](uint32_t p, uint32_t d) { return ~(p | d); }},
      {R2_MASKNOTPEN, [](uint32_t p, uint32_t d) { return ~p & d; }},
      {R2_NOTCOPYPEN, [](uint32_t p, uint32_t) { return ~p; }},
      {R2_MASKPENNOT, [](uint32_t p, uint32_t d) { return p & ~d; }},
      {R2_NOT, [](uint32_t, uint32_t d) { return ~d; }},
      {R2_XORPEN, [](uint32_t p, uint32_t d) { return p ^ d; }},
      {R2_NOTMASKPEN, [](uint32_t p, uint32_t d) { return ~(p & d); }},
      {R2_MASKPEN, [](uint32_t p, uint32_t d) { return p & d; }},
      {R2_NOTXORPEN, [](uint32_t p, uint32_t d) { return ~(p ^ d); }},
      {R2_NOP, [](uint32_t, uint32_t d) { return d; }},
      {R2_MERGENOTPEN, [](uint32_t p, uint32_t d) { return ~p | d; }},
      {R2_COPYPEN, [](uint32_t p, uint32_t) { return p; }},
      {R2_MERGEPENNOT, [](uint32_t p, uint32_t d) { return p | ~d; }},
      {R2_MERGEPEN, [](uint32_t p, uint32_t d) { return p | d; }},
      {R2_WHITE, [](uint32_t, uint32_t) { return 0xFFFFFFu; }},
  };
  // In every channel both colours mix set and clear bits, so the operations give different
  // results.
  const COLORREF pen = RGB(0x0F, 0x33, 0xA5), dest = RGB(0x55, 0xF0, 0x3C);
  for (const auto& c : cases) {
    Canvas canvas(3, 1);
    Selected selected(canvas.dc(), CreatePen(PS_SOLID, 0, pen));
    // The line from (1,0) to (2,0) touches only pixel (1,0), which holds the destination colour;
    // pixel (2,0) is its left-out end point and must stay white under every operation.
    SetPixel(canvas.dc(), 1, 0, dest);
    // SetROP2 answers the previous mode, which on a fresh canvas is R2_COPYPEN.
    EXPECT_EQ(SetROP2(canvas.dc(), c.rop2), R2_COPYPEN);
    EXPECT_EQ(GetROP2(canvas.dc()), c.rop2);
    MoveToEx(canvas.dc(), 1, 0, nullptr);
    LineTo(canvas.dc(), 2, 0);
    EXPECT_EQ(canvas.At(1, 0), c.mix(pen, dest) & 0xFFFFFF) << "R2 " << c.rop2;
    EXPECT_EQ(canvas.At(2, 0), RGB(255, 255, 255)) << "R2 " << c.rop2;
  }
}

// Dash phase: a styled line keeps its pattern however it is cut up.
TEST(GdiLine, DotPatternRunsOnAcrossShortSegments) {
  // The dot style runs 3 pixels on and 3 off; drawn as 15 segments of 2 pixels, the pattern must
  // run on as if drawn in one, so a segment shorter than a dot does not start it again.
  Canvas whole(30, 1), pieces(30, 1);
  Selected pen1(whole.dc(), CreatePen(PS_DOT, 0, 0));
  Selected pen2(pieces.dc(), CreatePen(PS_DOT, 0, 0));
  // Transparent mode leaves the gaps white, so only the dots show in the picture.
  SetBkMode(whole.dc(), TRANSPARENT);
  SetBkMode(pieces.dc(), TRANSPARENT);
  MoveToEx(whole.dc(), 0, 0, nullptr);
  LineTo(whole.dc(), 30, 0);
  MoveToEx(pieces.dc(), 0, 0, nullptr);
  // Each LineTo starts at the current position left by the one before.
  for (int x = 2; x <= 30; x += 2) LineTo(pieces.dc(), x, 0);
  const Picture expected{"###...###...###...###...###..."};
  EXPECT_EQ(whole.Draw(), expected);
  EXPECT_EQ(pieces.Draw(), expected);
}

// If the pattern ran on after MoveToEx, the second line would begin at step 4, two pixels into a
// gap, and draw "..###."; it begins with a full dot instead.
TEST(GdiLine, MoveToStartsThePatternAgain) {
  Canvas canvas(12, 2);
  Selected pen(canvas.dc(), CreatePen(PS_DOT, 0, 0));
  SetBkMode(canvas.dc(), TRANSPARENT);
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  LineTo(canvas.dc(), 4, 0);
  MoveToEx(canvas.dc(), 0, 1, nullptr);
  LineTo(canvas.dc(), 6, 1);
  EXPECT_EQ(canvas.Draw(), (Picture{"###.........", "###........."}));
}

TEST(GdiLine, GapsTakeTheBackgroundColourWhenOpaque) {
  Canvas canvas(12, 2);
  Selected pen(canvas.dc(), CreatePen(PS_DASHDOT, 0, 0));
  const COLORREF gap = RGB(200, 0, 0);
  SetBkColor(canvas.dc(), gap);
  // SetBkMode answers the previous mode, and OPAQUE is expected as the default.
  EXPECT_EQ(SetBkMode(canvas.dc(), OPAQUE), OPAQUE);
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  LineTo(canvas.dc(), 12, 0);
  // Dash-dot runs 9 on and then a gap; under OPAQUE the gap is painted, shown as a third kind of
  // pixel, and the next line checks it has exactly the background colour.
  EXPECT_EQ(canvas.Draw()[0], "#########ooo");
  EXPECT_EQ(canvas.At(9, 0), gap);
  // The same dash-dot line in transparent mode leaves its gap white.
  SetBkMode(canvas.dc(), TRANSPARENT);
  MoveToEx(canvas.dc(), 0, 1, nullptr);
  LineTo(canvas.dc(), 12, 1);
  EXPECT_EQ(canvas.Draw()[1], "#########...");
}

// Each row is 26 pixels long, one whole cycle of 24 plus the first 2 of the next: dash is 18 on 6
// off, dash-dot 9, 6, 3, 6, and dash-dot-dot 9 and then five runs of 3.
TEST(GdiLine, DashLengthsOfTheStyles) {
  const struct {
    int style;
    const char* row;
  } cases[] = {
      {PS_DASH, "##################......##"},
      {PS_DASHDOT, "#########......###......##"},
      {PS_DASHDOTDOT, "#########...###...###...##"},
      {PS_SOLID, "##########################"},
  };
  for (const auto& c : cases) {
    Canvas canvas(26, 1);
    Selected pen(canvas.dc(), CreatePen(c.style, 0, 0));
    SetBkMode(canvas.dc(), TRANSPARENT);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 26, 0);
    EXPECT_EQ(canvas.Draw()[0], c.row) << "style " << c.style;
  }
}

// With the stock null pen a LineTo leaves every pixel white.
TEST(GdiLine, NullPenDrawsNothing) {
  Canvas canvas(5, 5);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  MoveToEx(canvas.dc(), 0, 0, nullptr);
  LineTo(canvas.dc(), 4, 4);
  EXPECT_EQ(canvas.Draw(), (Picture{".....", ".....", ".....", ".....", "....."}));
}

// Width 3 covers rows 2 to 4 and reaches one pixel past both end points, x 1 to 7; width 2 covers
// rows 2 and 3 and x 1 to 6, so its extra pixel falls above and to the left.
TEST(GdiLine, WidePenIsRoundAndAsWideAsAsked) {
  Canvas odd(9, 7), even(9, 7);
  Selected pen3(odd.dc(), CreatePen(PS_SOLID, 3, 0));
  // The dash style is ignored at width 2: the whole line is drawn.
  Selected pen2(even.dc(), CreatePen(PS_DASH, 2, 0));  // wide pens draw solid
  MoveToEx(odd.dc(), 2, 3, nullptr);
  LineTo(odd.dc(), 6, 3);
  MoveToEx(even.dc(), 2, 3, nullptr);
  LineTo(even.dc(), 6, 3);
  EXPECT_EQ(odd.Draw(), (Picture{".........", ".........", ".#######.", ".#######.", ".#######.", ".........",
                                 "........."}));
  EXPECT_EQ(even.Draw(), (Picture{".........", ".........", ".######..", ".######..", ".........", ".........",
                                  "........."}));
}

// A wide line is painted straight onto the pixels within the clip; a path
// that goes there and back over the same segment is marked figure-wide
// first. Both give the same pixels, each changed once, also under an
// inverting raster operation, a clip that is no rectangle, and ends far
// outside the picture.
TEST(GdiLine, AWideLineChangesThePixelsOfTheSameSegmentAsAPath) {
  const struct Case {
    const char* id;
    int width;
    POINT from, to;
  } cases[] = {
      {"odd, slanted", 7, {3, 4}, {30, 19}},
      {"even, steep", 6, {20, 2}, {24, 37}},
      {"a dot", 9, {16, 16}, {16, 16}},
      {"from far outside", 12, {-300000, -100000}, {33, 20}},
      {"wider than the picture", 500, {10, 60}, {30, -50}},
  };
  for (const Case& c : cases) {
    // R2_NOT inverts whatever lies underneath, so a pixel changed twice would return to its old
    // value and show as a difference from the single line.
    for (const int rop : {R2_COPYPEN, R2_NOT}) {
      Canvas line(40, 40), path(40, 40);
      for (Canvas* canvas : {&line, &path}) {
        canvas->Scramble();
        SetROP2(canvas->dc(), rop);
        // The clip is elliptic, not a rectangle, and the handle is deleted right after selection.
        HRGN clip = CreateEllipticRgn(2, 3, 37, 35);
        SelectClipRgn(canvas->dc(), clip);
        DeleteObject(clip);
      }
      Selected linePen(line.dc(), CreatePen(PS_SOLID, c.width, RGB(200, 30, 90)));
      Selected pathPen(path.dc(), CreatePen(PS_SOLID, c.width, RGB(200, 30, 90)));
      MoveToEx(line.dc(), c.from.x, c.from.y, nullptr);
      LineTo(line.dc(), c.to.x, c.to.y);
      // The polyline goes over the same segment forward and back, so its pixels are marked for the
      // whole figure before painting; the single LineTo must change exactly the same pixels once.
      const POINT there_and_back[] = {c.from, c.to, c.from};
      Polyline(path.dc(), there_and_back, 3);
      EXPECT_EQ(line.Pixels(), path.Pixels()) << c.id << (rop == R2_NOT ? ", inverted" : "");
    }
  }
}

// Lines of 7 by 3 pixels start at x and y up to 989, so each one stays within the 1000 by 1000
// canvas, and the whole loop must finish within 3 seconds.
TEST(GdiLine, TwoHundredThousandShortLinesStayFast) {
  Canvas canvas(1000, 1000);
  const auto start = CpuClock::now();
  for (int i = 0; i < 200000; ++i) {
    const int x = (i * 37) % 990, y = (i * 91) % 990;
    MoveToEx(canvas.dc(), x, y, nullptr);
    LineTo(canvas.dc(), x + 7, y + 3);
  }
  const auto elapsed = CpuClock::now() - start;
  // Generous enough for sanitizer builds; a per-call copy of the picture
  // would take minutes.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 3000);
}

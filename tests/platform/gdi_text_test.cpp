// Fonts and text on the layer's rasteriser: metrics, pixels, the screen DC.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/owl/screen_dc.h"
#include "platform/owl/window_dc.h"
#include "platform/win/gdi/recording_surface.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/font.h"
#include "platform/win/gdi/font_instance.h"
#include "platform/win/gdi/outline_fill.h"
#include "platform/win/winuser.h"
#include "tests/platform/text_canvas.h"
#include "tests/platform/window_fixture.h"

namespace {

using gdi_test::Canvas;
using gdi_test::CountColour;
using gdi_test::Extent;
using gdi_test::InkBox;
using gdi_test::MakeFont;
using gdi_test::Selected;

class ScreenText : public testing::Test {
 protected:
  void SetUp() override { dc_ = GetDC(nullptr); }
  void TearDown() override { ReleaseDC(nullptr, dc_); }
  HDC dc_ = nullptr;
};

// Liberation Sans's advances in design units (2048 per em): Š 1366, r 682,
// a 1139, f 569, u 1139; Liberation Mono's are all 1229.
TEST_F(ScreenText, ExtentsAreTheSummedAdvancesScaledAndRounded) {
  struct Case {
    const char* face;
    int height;
    const char* text;
    int extra;
    SIZE expected;
  };
  const Case cases[] = {
      {"Arial", -20, "Šrafura", 0, {66, 22}},       // 6716 * 20 / 2048 = 65.6
      {"Arial", -20, "Šrafura", 2, {80, 22}},       // plus 2 after each of 7 characters
      {"Arial", -100, "Šrafura", 0, {328, 112}},    // 327.9; 90.5 + 21.2
      {"Courier New", -20, "abc", 0, {36, 23}},     // 3687 * 20 / 2048 = 36.0
      {"Arial", -20, "", 0, {0, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height) + " " + c.text);
    Selected font(dc_, MakeFont(c.face, c.height));
    SetTextCharacterExtra(dc_, c.extra);
    const SIZE size = Extent(dc_, c.text);
    EXPECT_EQ(size.cx, c.expected.cx);
    EXPECT_EQ(size.cy, c.expected.cy);
    SetTextCharacterExtra(dc_, 0);
  }
}

TEST_F(ScreenText, HeightsAskForTheEmOrTheCell) {
  TEXTMETRIC em{}, cell{}, standard{};
  {
    Selected font(dc_, MakeFont("Arial", -20));
    GetTextMetrics(dc_, &em);
  }
  {
    Selected font(dc_, MakeFont("Arial", 20));
    GetTextMetrics(dc_, &cell);
  }
  {
    Selected font(dc_, MakeFont("Arial", 0));
    GetTextMetrics(dc_, &standard);
  }
  // Liberation Sans's cell is 1854 above and 434 below the baseline.
  EXPECT_EQ(em.tmAscent, 18);
  EXPECT_EQ(em.tmDescent, 4);
  EXPECT_EQ(em.tmHeight, 22);
  EXPECT_EQ(em.tmInternalLeading, 2);
  EXPECT_EQ(cell.tmHeight, 20);
  EXPECT_EQ(cell.tmAscent + cell.tmDescent, 20);
  EXPECT_GT(standard.tmHeight, 0);
  EXPECT_EQ(em.tmWeight, FW_NORMAL);

  // "MS Sans Serif" had no size below a 13-pixel cell; larger sizes scale.
  for (int height : {8, -8, -11, 12, 13}) {
    Selected font(dc_, MakeFont("MS Sans Serif", height));
    TEXTMETRIC small{};
    GetTextMetrics(dc_, &small);
    EXPECT_EQ(small.tmHeight, 13) << height;
  }
  Selected big(dc_, MakeFont("MS Sans Serif", -20));
  EXPECT_EQ(Extent(dc_, "Šrafura").cx, 66);
  EXPECT_EQ(em.tmCharSet, EASTEUROPE_CHARSET);
}

// The width asks for the weighted lower-case average (904.5 of 2048 in
// Liberation Sans), not the stored OS/2 average of 1208, which would make
// every scaled text a quarter narrower.
TEST_F(ScreenText, WidthScalesAgainstTheLowerCaseAverage) {
  struct Case {
    int width;
    int averageWidth;
    int extentOfAaaa;  // 4 * 1139 design units
  };
  const Case cases[] = {
      {0, 9, 44},    // natural: 904.5 * 20 / 2048 = 8.8; 4556 * 20 / 2048 = 44.5 rounds to 44
      {9, 9, 45},    // 4556 * 9 / 904.46 = 45.3
      {18, 18, 91},  // twice as wide
      {4, 4, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Selected font(dc_, MakeFont("Arial", -20, c.width));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc_, &metrics);
    EXPECT_EQ(metrics.tmAveCharWidth, c.averageWidth);
    EXPECT_EQ(Extent(dc_, "aaaa").cx, c.extentOfAaaa);
    EXPECT_EQ(metrics.tmHeight, 22);  // the width leaves the height alone
  }
}

TEST_F(ScreenText, RotatedFontsMeasureAsUpright) {
  SIZE upright{}, turned{};
  {
    Selected font(dc_, MakeFont("Arial", -30));
    upright = Extent(dc_, "Kota 45");
  }
  for (int escapement : {900, 450, 1800, -300}) {
    Selected font(dc_, MakeFont("Arial", -30, 0, escapement));
    turned = Extent(dc_, "Kota 45");
    EXPECT_EQ(turned.cx, upright.cx) << escapement;
    EXPECT_EQ(turned.cy, upright.cy) << escapement;
  }
}

TEST_F(ScreenText, TheScreenDcWorksWithoutAWindow) {
  ASSERT_NE(dc_, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc_, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc_, LOGPIXELSY), 96);
  EXPECT_GT(Extent(dc_, "Pisava").cx, 0);  // the system font
  HDC other = GetDC(nullptr);
  EXPECT_EQ(ReleaseDC(nullptr, other), 1);

  owl::TFont font("Arial", -20);
  owl::TScreenDC screen;
  screen.SelectObject(font);
  EXPECT_EQ(screen.GetTextExtent("Šrafura", -1), owl::TSize(66, 22));
  // A client DC of no window is the screen's too.
  owl::TClientDC client(nullptr);
  ASSERT_NE(client.GetHDC(), nullptr);
  client.SelectObject(font);
  EXPECT_EQ(client.GetTextExtent("Šrafura", 3), owl::TSize(Extent(screen, "Šra").cx, 22));
}

TEST(GdiText, TheFrameworkDcWritesWithItsFontAndGivesTheOldOneBack) {
  owl::TMemoryDC dc;
  owl::TBitmap bitmap(dc, 40, 30);
  dc.SelectObject(bitmap);
  dc.PatBlt(owl::TRect(0, 0, 40, 30), WHITENESS);
  {
    owl::TFont font("Arial", -20);
    dc.SelectObject(font);
    EXPECT_EQ(dc.SetTextAlign(TA_BASELINE), TA_LEFT | TA_TOP);
    EXPECT_TRUE(dc.TextOut(5, 25, "H"));
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(metrics);
    EXPECT_EQ(metrics.tmHeight, 22);
    dc.RestoreFont();
  }
  TEXTMETRIC system{};
  dc.GetTextMetrics(system);
  EXPECT_EQ(system.tmHeight, 16);  // the system font again
  RECT ink{};
  HDC memory = dc;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (GetPixel(memory, x, y) == 0) ink.bottom = y + 1;
    }
  }
  EXPECT_EQ(ink.bottom, 25);  // standing on the baseline
  dc.RestoreObjects();
}

TEST(GdiText, AFontDeletedWhileSelectedLivesUntilReleased) {
  Canvas canvas(40, 30);
  HFONT font = MakeFont("Arial", -20);
  HGDIOBJ previous = SelectObject(canvas.dc(), font);
  EXPECT_TRUE(DeleteObject(font));
  // Still the selected font: it measures and draws.
  EXPECT_EQ(Extent(canvas.dc(), "Šrafura").cx, 66);
  TextOut(canvas.dc(), 2, 2, "H", 1);
  EXPECT_GT(CountColour(canvas, {0, 0, 40, 30}, RGB(0, 0, 0)), 20);
  // Released here; the leak checker sees it freed.
  EXPECT_EQ(SelectObject(canvas.dc(), previous), font);
}

TEST(GdiText, SaveDcKeepsTheFontAlignmentAndSpacing) {
  Canvas canvas(10, 10);
  Selected twenty(canvas.dc(), MakeFont("Arial", -20));
  const int level = SaveDC(canvas.dc());
  HFONT big = MakeFont("Arial", -40);
  SelectObject(canvas.dc(), big);
  SetTextAlign(canvas.dc(), TA_BASELINE | TA_CENTER);
  SetTextCharacterExtra(canvas.dc(), 3);
  DeleteObject(big);  // the saved state keeps the twenty
  EXPECT_EQ(Extent(canvas.dc(), "ab").cy, 44);
  RestoreDC(canvas.dc(), level);
  EXPECT_EQ(Extent(canvas.dc(), "ab").cy, 22);
  EXPECT_EQ(GetTextAlign(canvas.dc()), TA_LEFT | TA_TOP);
  EXPECT_EQ(GetTextCharacterExtra(canvas.dc()), 0);

  LOGFONT logFont{};
  EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
  EXPECT_TRUE(DeleteObject(GetStockObject(SYSTEM_FONT)));  // stock objects stay
  EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
}

// Where an "H" (no descender, ink from the baseline up to cap height) lands
// for each alignment: its ink box against the reference point (40, 40).
TEST(GdiText, AlignmentPlacesTheCellAroundTheReferencePoint) {
  struct Case {
    UINT align;
    // Which side of the ink touches (or nearly touches) the reference.
    int left, right, top, bottom;  // INT_MIN: not checked
  };
  constexpr int kAny = INT_MIN;
  // Arial -20: ascent 18, descent 4; "H" advance 1479 -> 14 pixels, ink
  // 2..12 across, 14 (cap height 1409) rows tall standing on the baseline.
  const Case cases[] = {
      {TA_LEFT | TA_TOP, 42, kAny, 44, 58},       {TA_RIGHT | TA_TOP, kAny, 38, 44, 58},
      {TA_LEFT | TA_BASELINE, 42, kAny, 26, 40},  {TA_LEFT | TA_BOTTOM, 42, kAny, 22, 36},
      {TA_CENTER | TA_BASELINE, 35, 45, 26, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    Canvas canvas(80, 80);
    Selected font(canvas.dc(), MakeFont("Arial", -20));
    SetTextAlign(canvas.dc(), c.align);
    TextOut(canvas.dc(), 40, 40, "H", 1);
    const RECT ink = InkBox(canvas, 80, 80);
    if (c.left != kAny) {
      EXPECT_NEAR(ink.left, c.left, 1);
    }
    if (c.right != kAny) {
      EXPECT_NEAR(ink.right, c.right, 1);
    }
    EXPECT_EQ(ink.top, c.top);
    EXPECT_EQ(ink.bottom, c.bottom);
  }
}

TEST(GdiText, NinetyDegreesRunsUpwardsWithTheGlyphsLeftOfTheBaseline) {
  Canvas upright(120, 120), turned(120, 120);
  {
    Selected font(upright.dc(), MakeFont("Arial", -20));
    SetTextAlign(upright.dc(), TA_BASELINE);
    TextOut(upright.dc(), 10, 60, "HHHH", 4);
  }
  Selected font(turned.dc(), MakeFont("Arial", -20, 0, 900));
  SetTextAlign(turned.dc(), TA_BASELINE);
  TextOut(turned.dc(), 60, 110, "HHHH", 4);
  const RECT a = InkBox(upright, 120, 120), b = InkBox(turned, 120, 120);
  // The same ink, turned a quarter: widths and heights swap.
  EXPECT_EQ(b.right - b.left, a.bottom - a.top);
  EXPECT_EQ(b.bottom - b.top, a.right - a.left);
  EXPECT_EQ(b.right, 60);                    // standing on the baseline x = 60
  EXPECT_EQ(110 - b.bottom, a.left - 10);    // the first bearing, now upwards
  EXPECT_EQ(CountColour(turned, {0, 0, 120, 120}, 0), CountColour(upright, {0, 0, 120, 120}, 0));

  // TA_BOTTOM puts the cell's descent line through the point: in the turned
  // frame the baseline runs 4 pixels (the descent) to its left.
  Canvas bottom(120, 120);
  Selected again(bottom.dc(), MakeFont("Arial", -20, 0, 900));
  SetTextAlign(bottom.dc(), TA_BOTTOM);
  TextOut(bottom.dc(), 60, 110, "HHHH", 4);
  const RECT c = InkBox(bottom, 120, 120);
  EXPECT_EQ(c.right, 56);
  EXPECT_EQ(c.bottom, b.bottom);
}

// Glyphs at an angle show the pixels whose centres their outline holds
// where the run puts them, the first time a font writes one (filled) and
// after (its pixels kept): each run is written three times over, at random
// places in, across the edges of and beyond the picture, at random angles
// and sizes, on the baseline, the top or the bottom.
TEST(GdiText, GlyphsAtAnAngleShowTheirOutlineWhereverTheyLie) {
  std::mt19937 random(72);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  static constexpr UINT aligns[] = {TA_BASELINE, TA_TOP, TA_BOTTOM};
  static constexpr const char* runs[] = {"a", "S", "g@", "W", "\xE8"};
  constexpr int kSize = 96;
  for (int i = 0; i < 40; ++i) {
    const int escapement = i % 4 == 0 ? 900 * (i / 4 % 4) : uniform(1, 3599);
    HFONT font = MakeFont(i % 2 ? "Arial" : "Times New Roman", -uniform(5, 40), 0, escapement, i % 3 == 0);
    gdi::FontInstance& instance = static_cast<gdi::Font*>(font)->Instance();
    const UINT align = aligns[i % 3];
    const double across = align == TA_BASELINE ? 0 : align == TA_TOP ? instance.Ascent() : -instance.Descent();
    const std::string run = runs[i % std::size(runs)];
    std::vector<int> offsets;
    instance.PenOffsets(run.data(), static_cast<int>(run.size()), 0, offsets);
    for (int time = 0; time < 3; ++time) {
      const POINT at{uniform(-40, kSize + 40), uniform(-40, kSize + 40)};
      Canvas drawn(kSize, kSize);
      HGDIOBJ previous = SelectObject(drawn.dc(), font);
      SetBkMode(drawn.dc(), TRANSPARENT);
      SetTextAlign(drawn.dc(), align);
      TextOut(drawn.dc(), at.x, at.y, run.data(), static_cast<int>(run.size()));
      SelectObject(drawn.dc(), previous);
      gdi::OutlineFiller filler;
      const double x = at.x + across * instance.Sin(), y = at.y + across * instance.Cos();
      for (size_t k = 0; k < run.size(); ++k) {
        instance.AddOutline(static_cast<unsigned char>(run[k]), x + offsets[k] * instance.Cos(),
                            y - offsets[k] * instance.Sin(), filler);
      }
      std::vector<gdi::PixelSpan> spans;
      filler.Fill(0, kSize, 0, kSize, spans);
      std::vector<bool> inked(kSize * kSize, false);
      for (const gdi::PixelSpan& span : spans)
        for (int px = span.x0; px < span.x1; ++px) inked[static_cast<size_t>(span.y * kSize + px)] = true;
      int differ = 0;
      for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) differ += (drawn.At(px, py) == 0) != inked[static_cast<size_t>(py * kSize + px)];
      }
      EXPECT_EQ(differ, 0) << "font " << i << ", escapement " << escapement << ", written " << time + 1 << " times";
    }
    DeleteObject(font);
  }
}

// An underlined or struck-out font draws its bar along the whole text, as
// the link labels of the forms ask for; Arial -20: two rows below the
// baseline, and one through the middle of the small letters.
TEST(GdiText, UnderlineAndStrikeOutRunAlongTheText) {
  struct Case {
    const char* name;
    int escapement;
    bool underline, strikeOut;
    RECT bar;  // "HHHH", 58 pixels long, on the baseline from (10, 60) or up from (60, 110)
  };
  const Case cases[] = {
      {"underline", 0, true, false, {10, 62, 68, 63}},
      {"stroke", 0, false, true, {10, 55, 68, 56}},
      {"turned underline", 900, true, false, {62, 52, 63, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas plain(120, 120), barred(120, 120);
    const POINT at = c.escapement ? POINT{60, 110} : POINT{10, 60};
    {
      Selected font(plain.dc(), MakeFont("Arial", -20, 0, c.escapement));
      SetTextAlign(plain.dc(), TA_BASELINE);
      TextOut(plain.dc(), at.x, at.y, "HHHH", 4);
    }
    Selected font(barred.dc(), CreateFont(-20, 0, c.escapement, c.escapement, FW_NORMAL, FALSE, c.underline,
                                          c.strikeOut, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    SetTextAlign(barred.dc(), TA_BASELINE);
    TextOut(barred.dc(), at.x, at.y, "HHHH", 4);
    const int length = (c.bar.right - c.bar.left) * (c.bar.bottom - c.bar.top);
    EXPECT_EQ(CountColour(barred, c.bar, 0), length);
    EXPECT_LT(CountColour(plain, c.bar, 0), length / 2);
    // Nothing else changes.
    EXPECT_EQ(CountColour(barred, {0, 0, 120, 120}, 0) - CountColour(barred, c.bar, 0),
              CountColour(plain, {0, 0, 120, 120}, 0) - CountColour(plain, c.bar, 0));
  }
}

TEST(GdiText, OpaqueModeFillsTheCellBehindTheText) {
  struct Case {
    int mode, escapement;
    RECT cell;  // of "Šrafura" at (10, 80), 66 by 22
  };
  const Case cases[] = {
      {OPAQUE, 0, {10, 80, 76, 102}},
      {OPAQUE, 900, {10, 14, 32, 80}},  // turned up about its top left corner
      {TRANSPARENT, 0, {10, 80, 76, 102}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.escapement));
    Canvas canvas(120, 120);
    Selected font(canvas.dc(), MakeFont("Arial", -20, 0, c.escapement));
    SetBkMode(canvas.dc(), c.mode);
    SetBkColor(canvas.dc(), RGB(255, 0, 0));
    TextOut(canvas.dc(), 10, 80, "Šrafura", 7);
    const int ink = CountColour(canvas, c.cell, 0);
    const int red = CountColour(canvas, {0, 0, 120, 120}, RGB(255, 0, 0));
    EXPECT_GT(ink, 100);
    if (c.mode == OPAQUE) {
      EXPECT_EQ(red + ink, 66 * 22);
      EXPECT_EQ(CountColour(canvas, c.cell, RGB(255, 0, 0)), red);  // nothing outside the cell
    } else {
      EXPECT_EQ(red, 0);
    }
  }
}

TEST(GdiText, ClippingKeepsTextInsideTheRectangleAndTheClipRegion) {
  auto draw = [](HDC dc) { ExtTextOut(dc, 10, 10, 0, nullptr, "WWWW", 4, nullptr); };
  Canvas whole(100, 50);
  {
    Selected font(whole.dc(), MakeFont("Arial", -20));
    draw(whole.dc());
  }
  const RECT left{0, 0, 40, 50}, right{40, 0, 100, 50};
  const int inkLeft = CountColour(whole, left, 0), inkRight = CountColour(whole, right, 0);
  ASSERT_GT(inkLeft, 0);
  ASSERT_GT(inkRight, 0);

  Canvas clipped(100, 50);
  {
    Selected font(clipped.dc(), MakeFont("Arial", -20));
    ExtTextOut(clipped.dc(), 10, 10, ETO_CLIPPED, &left, "WWWW", 4, nullptr);
  }
  EXPECT_EQ(CountColour(clipped, left, 0), inkLeft);
  EXPECT_EQ(CountColour(clipped, right, 0), 0);

  Canvas region(100, 50);
  {
    Selected font(region.dc(), MakeFont("Arial", -20));
    HRGN clip = CreateRectRgn(40, 0, 100, 50);
    SelectClipRgn(region.dc(), clip);
    DeleteObject(clip);
    draw(region.dc());
  }
  EXPECT_EQ(CountColour(region, left, 0), 0);
  EXPECT_EQ(CountColour(region, right, 0), inkRight);

  // ETO_OPAQUE fills its rectangle with the background colour first.
  Canvas opaque(100, 50);
  {
    Selected font(opaque.dc(), MakeFont("Arial", -20));
    SetBkColor(opaque.dc(), RGB(0, 0, 255));
    SetBkMode(opaque.dc(), TRANSPARENT);
    const RECT box{5, 5, 95, 45};
    ExtTextOut(opaque.dc(), 10, 10, ETO_OPAQUE, &box, "WWWW", 4, nullptr);
  }
  EXPECT_EQ(CountColour(opaque, {0, 0, 100, 50}, RGB(0, 0, 255)) + inkLeft + inkRight, 90 * 40);
}

TEST(GdiText, ExtTextOutPlacesCharactersByTheGivenDistances) {
  Canvas one(80, 40), spaced(80, 40);
  Selected a(one.dc(), MakeFont("Arial", -20)), b(spaced.dc(), MakeFont("Arial", -20));
  TextOut(one.dc(), 5, 5, "l", 1);
  const INT distances[] = {30, 30};
  ExtTextOut(spaced.dc(), 5, 5, 0, nullptr, "ll", 2, distances);
  const RECT stem = InkBox(one, 80, 40), both = InkBox(spaced, 80, 40);
  EXPECT_EQ(both.left, stem.left);
  EXPECT_EQ(both.right, stem.right + 30);
  EXPECT_EQ(CountColour(spaced, {0, 0, 80, 40}, 0), 2 * CountColour(one, {0, 0, 80, 40}, 0));
}

TEST(GdiText, UnderRopNotTextInvertsAndADoubleDrawLeavesNoTrace) {
  for (int escapement : {0, 300}) {
    SCOPED_TRACE(escapement);
    Canvas canvas(120, 60);
    canvas.Scramble();
    const std::vector<COLORREF> before = canvas.Pixels();
    // Italic letters overlap their neighbours: each pixel still flips once.
    Selected font(canvas.dc(), MakeFont("Arial", -24, 0, escapement, true));
    SetROP2(canvas.dc(), R2_NOT);
    SetBkMode(canvas.dc(), OPAQUE);  // no box under R2_NOT
    TextOut(canvas.dc(), 10, 20, "fff//AVW", 8);
    const std::vector<COLORREF> once = canvas.Pixels();
    int changed = 0;
    for (size_t i = 0; i < once.size(); ++i) {
      if (once[i] != before[i]) {
        ++changed;
        EXPECT_EQ(once[i], ~before[i] & 0xFFFFFF);
      }
    }
    EXPECT_GT(changed, 100);
    TextOut(canvas.dc(), 10, 20, "fff//AVW", 8);
    EXPECT_EQ(canvas.Pixels(), before);
  }
}

// A huge letter draws only its rows on the surface; far-off texts draw
// nothing and do not overflow.
TEST(GdiText, HugeAndFarOffTextsStayWithinTheSurface) {
  Canvas canvas(40, 30);
  {
    // "l" at an em of 100 000 pixels: a stem about 6 700 to 15 500 pixels
    // right of its origin and 68 800 high; from (-10 000, 40 000) it covers
    // the whole canvas.
    Selected font(canvas.dc(), MakeFont("Arial", -100000));
    SetTextAlign(canvas.dc(), TA_BASELINE);
    TextOut(canvas.dc(), -10000, 40000, "l", 1);
    EXPECT_EQ(CountColour(canvas, {0, 0, 40, 30}, 0), 40 * 30);
  }
  PatBlt(canvas.dc(), 0, 0, 40, 30, WHITENESS);
  for (int escapement : {0, 450}) {
    Selected font(canvas.dc(), MakeFont("Arial", -5000, 0, escapement));
    for (POINT p : {POINT{INT32_MAX - 10, 5}, POINT{INT32_MIN + 10, 5}, POINT{5, INT32_MAX - 10}}) {
      TextOut(canvas.dc(), p.x, p.y, "Šrafura", 7);
    }
  }
  EXPECT_EQ(CountColour(canvas, {0, 0, 40, 30}, 0), 0);
}

TEST(GdiText, TheTextColourIsCopiedWhateverTheRop) {
  Canvas canvas(60, 40);
  Selected font(canvas.dc(), MakeFont("Arial", -20));
  SetTextColor(canvas.dc(), RGB(0, 128, 0));
  SetROP2(canvas.dc(), R2_XORPEN);
  TextOut(canvas.dc(), 5, 5, "H", 1);
  EXPECT_GT(CountColour(canvas, {0, 0, 60, 40}, RGB(0, 128, 0)), 20);
}

TEST(GdiText, GlyphMetricsOfALetterAndOfAMissingGlyph) {
  Canvas canvas(10, 10);
  Selected font(canvas.dc(), MakeFont("Arial", -20));
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS h{};
  ASSERT_NE(GetGlyphOutline(canvas.dc(), 'H', GGO_METRICS, &h, 0, nullptr, &identity), GDI_ERROR);
  // "H": advance 1479, ink from 161 to 1318 across and 0 to 1409 up.
  EXPECT_EQ(h.gmCellIncX, 14);
  EXPECT_EQ(h.gmCellIncY, 0);
  EXPECT_EQ(h.gmptGlyphOrigin.x, 1);
  EXPECT_EQ(h.gmptGlyphOrigin.y, 14);
  EXPECT_EQ(h.gmBlackBoxX, 12u);
  EXPECT_EQ(h.gmBlackBoxY, 14u);
  EXPECT_EQ(h.gmCellIncX, Extent(canvas.dc(), "H").cx);

  GLYPHMETRICS g{};
  ASSERT_NE(GetGlyphOutline(canvas.dc(), 'g', GGO_METRICS, &g, 0, nullptr, &identity), GDI_ERROR);
  EXPECT_LT(g.gmptGlyphOrigin.y - static_cast<int>(g.gmBlackBoxY), 0);  // below the baseline

  GLYPHMETRICS space{};
  ASSERT_NE(GetGlyphOutline(canvas.dc(), ' ', GGO_METRICS, &space, 0, nullptr, &identity), GDI_ERROR);
  EXPECT_EQ(space.gmCellIncX, Extent(canvas.dc(), " ").cx);

  GLYPHMETRICS missing{};
  EXPECT_EQ(GetGlyphOutline(canvas.dc(), 0x81, GGO_METRICS, &missing, 0, nullptr, &identity), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutline(canvas.dc(), 0x01, GGO_METRICS, &missing, 0, nullptr, &identity), GDI_ERROR);
}

TEST(GdiText, TheRecordingSurfaceKeepsTextCalls) {
  auto* surface = new gdi::RecordingSurface();
  HDC dc = gdi::CreateSurfaceDC(std::unique_ptr<gdi::Surface>(surface));
  {
    Selected font(dc, MakeFont("Arial", -20, 0, 900));
    SetTextAlign(dc, TA_BOTTOM);
    SetViewportOrgEx(dc, 5, 5, nullptr);
    surface->Clear();
    TextOut(dc, 10, 20, "Šrafura", 7);
    const RECT box{0, 0, 8, 9};
    ExtTextOut(dc, 1, 2, ETO_CLIPPED, &box, "a", 1, nullptr);
  }
  EXPECT_EQ(surface->Calls(),
            (std::vector<std::string>{"TextOut(15,25,\"Šrafura\",Arial,-20,0,900,8)",
                                      "TextOut(6,7,\"a\",Arial,-20,0,900,8,clipped,5,5,13,14)"}));
  DeleteDC(dc);
}

class WindowFonts : public vexa_test::RecordingWindows {};

TEST_F(WindowFonts, WindowsKeepTheFontTheyAreGiven) {
  HWND hwnd = MakeWindow({0, 0, 100, 100});
  EXPECT_EQ(SendMessage(hwnd, WM_GETFONT, 0, 0), 0);  // the system font
  owl::TFont font("MS Sans Serif", 8);
  SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), 0);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0)), static_cast<HFONT>(font));
}

}  // namespace

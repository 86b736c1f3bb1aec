// Lines and pixels drawn straight into a memory DC's pixels: the same
// pixels and the same context state afterwards as the calls they stand for.
#include "platform/win/direct_raster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/win/wingdi_metafile.h"
#include "tests/platform/gdi_canvas.h"

using gdi_test::Canvas;
using gdi_test::Selected;

namespace {

struct Stroke {
  POINT from, to;
  int style, width;
  COLORREF color;
  bool dot;  // the end pixel as a line of one pixel, the position kept
  bool chained;  // goes on from where the last one stopped, without a move
};

// Draws the strokes through the calls, each a pen selected, a move, a line
// and the end pixel, as drawing objects draw a line.
void DrawByCalls(HDC dc, const std::vector<Stroke>& strokes) {
  for (const Stroke& s : strokes) {
    Selected pen(dc, CreatePen(s.style, s.width, s.color));
    if (!s.chained) MoveToEx(dc, s.from.x, s.from.y, nullptr);
    LineTo(dc, s.to.x, s.to.y);
    if (s.dot) {
      POINT kept{};
      GetCurrentPositionEx(dc, &kept);
      MoveToEx(dc, s.to.x, s.to.y, nullptr);
      LineTo(dc, s.to.x + 1, s.to.y);
      MoveToEx(dc, kept.x, kept.y, nullptr);
    } else {
      SetPixel(dc, s.to.x, s.to.y, s.color);
    }
  }
}

// The same straight into the pixels, within band (device rows) when given.
void DrawDirectly(HDC dc, const std::vector<Stroke>& strokes, const RECT* band = nullptr) {
  std::optional<DirectRaster> raster = DirectRaster::Of(dc);
  ASSERT_TRUE(raster);
  if (band) raster->CutTo(*band);
  for (const Stroke& s : strokes) {
    const DirectRaster::Pen pen = raster->MakePen(s.style, s.width, s.color);
    if (s.chained) {
      raster->LineTo(s.to, pen);
    } else {
      raster->Line(s.from, s.to, pen);
    }
    if (s.dot) {
      raster->Dot(s.to, pen);
    } else {
      raster->Pixel(s.to, pen);
    }
  }
  raster->Finish();
}

std::vector<Stroke> RandomStrokes(std::mt19937& random, int count) {
  auto coordinate = [&](int size) { return std::uniform_int_distribution<int>(-size / 2, size * 3 / 2)(random); };
  std::vector<Stroke> strokes;
  for (int i = 0; i < count; ++i) {
    Stroke s;
    s.from = {coordinate(64), coordinate(48)};
    // Chains of lines whose pattern goes on from line to line, also after
    // a wide line, one of no length or a dot (which starts it again).
    s.chained = i % 4 != 0 && i != count - 1;
    if (s.chained) s.from = strokes.back().to;
    s.to = i % 7 == 0 ? s.from : POINT{coordinate(64), coordinate(48)};
    s.style = std::uniform_int_distribution<int>(0, 7)(random);
    s.width = i % 3 == 0 ? std::uniform_int_distribution<int>(2, 9)(random) : i % 2;
    s.color = RGB(i * 7, 255 - i, i * 13);
    // The last one a dashed dot every other time: the state a dot leaves
    // counts.
    if (i == count - 1 && count % 2 == 0) {
      s.to = {20, 20};
      s.style = PS_DASH;
      s.width = 0;
    }
    s.dot = i % 5 == 0 || (i == count - 1 && count % 2 == 0);
    strokes.push_back(s);
  }
  return strokes;
}

// The raster operation, a clip rectangle or none and the window origin.
void Prepare(HDC dc, int rop2, bool clip, POINT origin) {
  SetROP2(dc, rop2);
  SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
  if (!clip) return;
  HRGN region = CreateRectRgn(5, 4, 50, 40);
  SelectClipRgn(dc, region);
  DeleteObject(region);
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
  // from none to wide, transparent and opaque gaps, raster operations, a
  // clip rectangle and a shifted origin, lines in and out of the picture
  // and of no length, alone and in chains, end pixels set and drawn.
  struct Case {
    const char* id;
    int bkMode;
    int rop2;
    bool clip;
    POINT origin;
  } cases[] = {
      {"plain", TRANSPARENT, R2_COPYPEN, false, {0, 0}},
      {"opaque gaps", OPAQUE, R2_COPYPEN, false, {0, 0}},
      {"clipped", TRANSPARENT, R2_COPYPEN, true, {0, 0}},
      {"shifted and clipped, opaque", OPAQUE, R2_COPYPEN, true, {-7, 5}},
      {"inverting", TRANSPARENT, R2_NOT, false, {0, 0}},
      {"inverting opaque gaps, clipped", OPAQUE, R2_NOT, true, {3, -2}},
      {"xor", TRANSPARENT, R2_XORPEN, false, {0, 0}},
      {"merging", OPAQUE, R2_MERGEPEN, false, {0, 0}},
  };
  std::mt19937 random(63);
  for (const Case& c : cases) {
    const std::vector<Stroke> strokes = RandomStrokes(random, 300 + (&c - cases) % 2);
    Canvas calls(64, 48), direct(64, 48);
    calls.Scramble();
    direct.Scramble();
    for (HDC dc : {calls.dc(), direct.dc()}) {
      SetBkMode(dc, c.bkMode);
      SetBkColor(dc, RGB(9, 99, 199));
      Prepare(dc, c.rop2, c.clip, c.origin);
    }
    DrawByCalls(calls.dc(), strokes);
    DrawDirectly(direct.dc(), strokes);
    EXPECT_EQ(direct.Pixels(), calls.Pixels()) << c.id;
    ExpectSameState(calls.dc(), direct.dc(), c.id);
    EXPECT_EQ(direct.Pixels(), calls.Pixels()) << c.id << ", then a line with no move";
  }
}

TEST(DirectRaster, DrawsInBandsThePixelsOfTheWhole) {
  // The same strokes (every style and width, chains whose pattern runs on,
  // at every slope across the band edges) drawn by one raster per band of
  // rows, each cut to its band, set the pixels of one raster drawing them
  // whole, and leave the context in the same state.
  std::mt19937 random(172);
  for (const int rop2 : {R2_COPYPEN, R2_NOT, R2_XORPEN}) {
    for (const int bands : {2, 3, 7, 48}) {
      const std::vector<Stroke> strokes = RandomStrokes(random, 400);
      Canvas whole(64, 48), banded(64, 48);
      whole.Scramble();
      banded.Scramble();
      for (HDC dc : {whole.dc(), banded.dc()}) {
        SetBkMode(dc, bands % 2 ? OPAQUE : TRANSPARENT);
        SetBkColor(dc, RGB(9, 99, 199));
        Prepare(dc, rop2, bands == 7, {bands == 3 ? -5 : 0, bands == 3 ? 4 : 0});
      }
      DrawDirectly(whole.dc(), strokes);
      for (int band = 0; band < bands; ++band) {
        const RECT rows{0, 48 * band / bands, 64, 48 * (band + 1) / bands};
        DrawDirectly(banded.dc(), strokes, &rows);
      }
      const std::string id = "rop " + std::to_string(rop2) + ", " + std::to_string(bands) + " bands";
      EXPECT_EQ(banded.Pixels(), whole.Pixels()) << id;
      ExpectSameState(whole.dc(), banded.dc(), id.c_str());
      EXPECT_EQ(banded.Pixels(), whole.Pixels()) << id << ", then a line with no move";
    }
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

TEST(DirectRaster, IsForPixelsClippedToARectangleAtMost) {
  Canvas canvas(20, 20);
  EXPECT_TRUE(DirectRaster::Of(canvas.dc()));
  HRGN a = CreateRectRgn(0, 0, 5, 5), b = CreateRectRgn(10, 10, 15, 15);
  CombineRgn(a, a, b, RGN_OR);
  SelectClipRgn(canvas.dc(), a);
  EXPECT_FALSE(DirectRaster::Of(canvas.dc())) << "a clip that is no rectangle";
  DeleteObject(a);
  DeleteObject(b);
  HDC recording = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(DirectRaster::Of(recording)) << "a metafile keeps calls, not pixels";
  DeleteEnhMetaFile(CloseEnhMetaFile(recording));
  EXPECT_FALSE(DirectRaster::Of(nullptr));
}

TEST(DirectRaster, DrawsArcsAndFilledPolygonsAsTheCallsDo) {
  // Thin solid arcs from a pixel across to far beyond the picture, whole
  // and partial, and filled triangles, some reaching far out: the pixels
  // of Arc and of FillRgn with a polygon's region, in every mode.
  struct Case {
    const char* id;
    int rop2;
    bool clip;
    POINT origin;
  } cases[] = {
      {"plain", R2_COPYPEN, false, {0, 0}},
      {"shifted and clipped", R2_COPYPEN, true, {-7, 5}},
      {"inverting", R2_NOT, false, {0, 0}},
      {"inverting, clipped", R2_NOT, true, {3, -2}},
      {"xor", R2_XORPEN, false, {0, 0}},
  };
  std::mt19937 random(5);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (const Case& c : cases) {
    Canvas calls(64, 48), direct(64, 48);
    calls.Scramble();
    direct.Scramble();
    for (HDC dc : {calls.dc(), direct.dc()}) Prepare(dc, c.rop2, c.clip, c.origin);
    std::optional<DirectRaster> raster = DirectRaster::Of(direct.dc());
    ASSERT_TRUE(raster);
    for (int i = 0; i < 160; ++i) {
      const COLORREF color = RGB(i * 5, 200 - i, i * 11);
      if (i % 4 == 3) {
        const int reach = i % 3 == 0 ? 3000 : 80;
        POINT points[3];
        for (POINT& p : points) p = {uniform(-reach, reach), uniform(-reach, reach)};
        HRGN region = CreatePolygonRgn(points, 3, ALTERNATE);
        HBRUSH brush = CreateSolidBrush(color);
        FillRgn(calls.dc(), region, brush);
        DeleteObject(brush);
        DeleteObject(region);
        raster->FillPolygon(points, 3, ALTERNATE, color);
        continue;
      }
      const int size = i % 5 == 0 ? uniform(20000, 40000) : i % 2 ? uniform(0, 12) : uniform(0, 600);
      const POINT centre = {uniform(-40, 100), uniform(-40, 90)};
      const RECT box{centre.x - size, centre.y - uniform(0, size), centre.x + size + uniform(0, 1), centre.y + size};
      auto radial = [&] { return POINT{uniform(-200, 260), uniform(-200, 250)}; };
      const POINT start = radial(), end = i % 6 == 0 ? start : radial();
      Selected pen(calls.dc(), CreatePen(PS_SOLID, 0, color));
      Arc(calls.dc(), box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
      EXPECT_TRUE(raster->Arc(box, start, end, raster->MakePen(PS_SOLID, 0, color)));
    }
    raster->Finish();
    EXPECT_EQ(direct.Pixels(), calls.Pixels()) << c.id;
  }
}

TEST(DirectRaster, LeavesStyledAndWideArcsToTheContext) {
  Canvas canvas(20, 20);
  std::optional<DirectRaster> raster = DirectRaster::Of(canvas.dc());
  ASSERT_TRUE(raster);
  const RECT box{2, 2, 18, 18};
  EXPECT_FALSE(raster->Arc(box, {0, 0}, {0, 0}, raster->MakePen(PS_DOT, 0, 0)));
  EXPECT_FALSE(raster->Arc(box, {0, 0}, {0, 0}, raster->MakePen(PS_SOLID, 3, 0)));
  raster->Finish();
  EXPECT_EQ(canvas.Draw(), (gdi_test::Picture(20, "....................")));
}

namespace {

// Empty when the pictures of a width agree; else how many pixels differ and
// where the first one is.
std::string Differences(const std::vector<COLORREF>& expected, const std::vector<COLORREF>& drawn, int width) {
  int count = 0;
  size_t first = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == drawn[i]) continue;
    if (count++ == 0) first = i;
  }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % width) + ", " +
         std::to_string(first / width) + ")";
}

// Prepares both contexts alike: background, raster operation, a clip
// rectangle, a shifted origin, extra spacing between characters.
struct ContextLook {
  const char* id;
  int bkMode;
  int rop2;
  bool clip;
  POINT origin;
  int extra;
};

void Prepare(HDC dc, const ContextLook& look) {
  SetBkMode(dc, look.bkMode);
  SetBkColor(dc, RGB(9, 99, 199));
  SetROP2(dc, look.rop2);
  SetWindowOrgEx(dc, look.origin.x, look.origin.y, nullptr);
  SetTextCharacterExtra(dc, look.extra);
  if (look.clip) {
    HRGN region = CreateRectRgn(5, 4, 90, 60);
    SelectClipRgn(dc, region);
    DeleteObject(region);
  }
}

constexpr ContextLook kLooks[] = {
    {"plain", TRANSPARENT, R2_COPYPEN, false, {0, 0}, 0},
    {"opaque gaps, clipped", OPAQUE, R2_COPYPEN, true, {0, 0}, 0},
    {"shifted, spaced", TRANSPARENT, R2_COPYPEN, false, {-7, 5}, 3},
    {"inverting", TRANSPARENT, R2_NOT, false, {0, 0}, 0},
    {"inverting opaque gaps, clipped and shifted", OPAQUE, R2_NOT, true, {3, -2}, 0},
    {"xor", TRANSPARENT, R2_XORPEN, false, {0, 0}, 2},
    {"masking", OPAQUE, R2_MASKPEN, true, {0, 0}, 0},
};

}  // namespace

TEST(DirectRaster, DrawsChainsAsTheirLinesAreDrawn) {
  // Chains of short lines (as a conic's outline is stepped), wholly within
  // the picture and its clip or crossing its edges, in every style and
  // width, some of no length, each going on from where the last stopped:
  // the pixels and state of LineTo to each point in turn.
  std::mt19937 random(78);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (const ContextLook& look : kLooks) {
    Canvas calls(64, 48), direct(64, 48);
    calls.Scramble();
    direct.Scramble();
    for (HDC dc : {calls.dc(), direct.dc()}) Prepare(dc, look);
    std::optional<DirectRaster> raster = DirectRaster::Of(direct.dc());
    ASSERT_TRUE(raster);
    for (int chain = 0; chain < 200; ++chain) {
      const int style = chain % 3 == 0 ? uniform(0, 7) : PS_SOLID;
      const int width = chain % 5 == 0 ? uniform(2, 7) : uniform(0, 1);
      const COLORREF color = RGB(chain * 7, 255 - chain, chain * 13);
      // Every other chain starts where the last one stopped; some run
      // along the picture's right or bottom edge, just within or beyond.
      POINT at{uniform(-4, 70), uniform(-4, 52)};
      if (chain % 6 == 1) at = {uniform(61, 65), uniform(0, 47)};
      if (chain % 6 == 3) at = {uniform(0, 63), uniform(45, 49)};
      if (chain % 2 == 0) {
        MoveToEx(calls.dc(), at.x, at.y, nullptr);
        raster->MoveTo(at);
      }
      std::vector<POINT> points(uniform(1, 40));
      const int reach = chain % 6 == 1 || chain % 6 == 3 ? 1 : chain % 4 == 0 ? 20 : 3;
      for (POINT& p : points) {
        at = {at.x + uniform(-reach, reach), at.y + uniform(-reach, reach)};
        p = at;
      }
      {
        Selected pen(calls.dc(), CreatePen(style, width, color));
        for (const POINT& p : points) LineTo(calls.dc(), p.x, p.y);
      }
      raster->LineChain(points.data(), static_cast<int>(points.size()), raster->MakePen(style, width, color));
    }
    raster->Finish();
    EXPECT_EQ(direct.Pixels(), calls.Pixels()) << look.id;
    ExpectSameState(calls.dc(), direct.dc(), look.id);
    EXPECT_EQ(direct.Pixels(), calls.Pixels()) << look.id << ", then a line with no move";
  }
}

TEST(DirectRaster, DrawsPolylinesAsTheContextDoes) {
  // Paths of one to seven points that cross and run back over themselves
  // (a pixel drawn twice counts once, which inverting shows), of every
  // style and of widths up to wide, in and out of the picture.
  std::mt19937 random(64);
  auto coordinate = [&](int size) { return std::uniform_int_distribution<int>(-size / 3, size * 4 / 3)(random); };
  for (const ContextLook& look : kLooks) {
    Canvas calls(96, 64), direct(96, 64);
    calls.Scramble();
    direct.Scramble();
    for (HDC dc : {calls.dc(), direct.dc()}) Prepare(dc, look);
    std::optional<DirectRaster> raster = DirectRaster::Of(direct.dc());
    ASSERT_TRUE(raster) << look.id;
    for (int i = 0; i < 120; ++i) {
      std::vector<POINT> points(static_cast<size_t>(1 + i % 7));
      for (POINT& p : points) p = {coordinate(96), coordinate(64)};
      if (points.size() > 3) points.back() = points.front();  // closed, as a frame
      if (points.size() > 4) points[2] = points[1];           // a segment of no length
      const int style = std::uniform_int_distribution<int>(0, 5)(random);
      const int width = i % 3 == 0 ? std::uniform_int_distribution<int>(2, 7)(random) : i % 2;
      const COLORREF color = RGB(i * 7, 255 - i, i * 13);
      Selected pen(calls.dc(), CreatePen(style, width, color));
      Polyline(calls.dc(), points.data(), static_cast<int>(points.size()));
      raster->Polyline(points.data(), static_cast<int>(points.size()), raster->MakePen(style, width, color));
    }
    raster->Finish();
    EXPECT_EQ(Differences(calls.Pixels(), direct.Pixels(), 96), "") << look.id;
    ExpectSameState(calls.dc(), direct.dc(), look.id);
  }
}

TEST(DirectRaster, WritesTextAsTheContextDoes) {
  // Runs of characters in fonts upright, turned by quarter turns and any
  // angle, italic and underlined, from a few pixels to large, aligned every
  // way, on and off the picture; the context's extra spacing and raster
  // operation apply, its background does not (text goes on transparently).
  struct Font {
    const char* face;
    int height, escapement;
    bool italic, underline;
  } fonts[] = {
      {"Arial", -4, 0, false, false},    {"Arial", -11, 900, false, false}, {"Times New Roman", -17, 1800, true, false},
      {"Arial", -9, 2700, false, true},  {"Courier New", -14, 345, false, false},
      {"Arial", -30, 2117, true, false}, {"Symbol", -13, 0, false, false}, {"Arial", -300, 450, false, false},
  };
  static constexpr UINT aligns[] = {TA_LEFT | TA_BOTTOM, TA_LEFT | TA_TOP, TA_CENTER | TA_BASELINE,
                                    TA_RIGHT | TA_BOTTOM};
  static constexpr const char* texts[] = {"a", "W", "Šg", "_.", "ab\xB1", "\xE8" "e\xF0t"};
  std::mt19937 random(65);
  auto coordinate = [&](int size) { return std::uniform_int_distribution<int>(-size / 3, size * 4 / 3)(random); };
  for (const ContextLook& look : kLooks) {
    Canvas calls(96, 64), direct(96, 64);
    calls.Scramble();
    direct.Scramble();
    for (HDC dc : {calls.dc(), direct.dc()}) {
      Prepare(dc, look);
      SetBkMode(dc, TRANSPARENT);
    }
    std::optional<DirectRaster> raster = DirectRaster::Of(direct.dc());
    ASSERT_TRUE(raster) << look.id;
    for (int i = 0; i < 96; ++i) {
      const Font& f = fonts[i % std::size(fonts)];
      HFONT font = CreateFont(f.height, 0, f.escapement, f.escapement, FW_NORMAL, f.italic, f.underline, 0,
                              DEFAULT_CHARSET, 0, 0, 0, 0, f.face);
      const UINT align = aligns[i % std::size(aligns)];
      const char* text = texts[(i / 3) % std::size(texts)];
      const int count = static_cast<int>(std::strlen(text));
      const POINT at{coordinate(96), coordinate(64)};
      const COLORREF color = RGB(i * 7, 255 - i, i * 13);
      HGDIOBJ previous = SelectObject(calls.dc(), font);
      SetTextAlign(calls.dc(), align);
      SetTextColor(calls.dc(), color);
      TextOut(calls.dc(), at.x, at.y, text, count);
      SelectObject(calls.dc(), previous);
      raster->Text(font, align, at, text, count, color);
      DeleteObject(font);
    }
    raster->Finish();
    EXPECT_EQ(Differences(calls.Pixels(), direct.Pixels(), 96), "") << look.id;
    EXPECT_EQ(GetTextCharacterExtra(direct.dc()), GetTextCharacterExtra(calls.dc())) << look.id;
  }
}

TEST(DirectRaster, DrawsWithinAClipRegionAsTheContextClippedToItDoes) {
  // Lines, end pixels and dots at every slope, both ways along each axis,
  // every style and width, through a region of several spans a row, with
  // a hole and rows of none between its parts (device units, as a clip
  // region), in and beyond the picture: the pixels of the context's calls
  // with the region selected as its clip too, whole or drawn in bands.
  struct Case {
    const char* id;
    int rop2;
    bool clip;
    POINT origin;
    int bands;
  } cases[] = {
      {"copied", R2_COPYPEN, false, {0, 0}, 1},
      {"inverted", R2_NOT, false, {0, 0}, 1},
      {"xored, clipped and shifted", R2_XORPEN, true, {-7, 5}, 1},
      {"inverted in bands, shifted", R2_NOT, false, {3, -2}, 5},
      {"copied in bands, clipped", R2_COPYPEN, true, {0, 0}, 3},
  };
  const POINT star[] = {{30, 2}, {42, 44}, {6, 16}, {58, 14}, {18, 46}};
  HRGN region = CreatePolygonRgn(star, 5, ALTERNATE);
  HRGN more = CreateEllipticRgn(-10, 20, 14, 60), hole = CreateRectRgn(26, 18, 34, 26);
  CombineRgn(region, region, more, RGN_OR);
  CombineRgn(region, region, hole, RGN_DIFF);
  std::mt19937 random(79);
  for (const Case& c : cases) {
    std::vector<Stroke> strokes = RandomStrokes(random, 400);
    for (Stroke& s : strokes) s.chained = false;
    Canvas calls(64, 48), direct(64, 48);
    calls.Scramble();
    direct.Scramble();
    for (HDC dc : {calls.dc(), direct.dc()}) {
      SetBkMode(dc, TRANSPARENT);
      Prepare(dc, c.rop2, c.clip, c.origin);
    }
    // Put back afterwards: the pixels are read within the clip.
    const int saved = SaveDC(calls.dc());
    ExtSelectClipRgn(calls.dc(), region, RGN_AND);
    DrawByCalls(calls.dc(), strokes);
    RestoreDC(calls.dc(), saved);
    for (int band = 0; band < c.bands; ++band) {
      std::optional<DirectRaster> raster = DirectRaster::Of(direct.dc());
      ASSERT_TRUE(raster);
      raster->CutTo({0, 48 * band / c.bands, 64, 48 * (band + 1) / c.bands});
      for (const Stroke& s : strokes) {
        const DirectRaster::Pen pen = raster->MakePen(s.style, s.width, s.color);
        raster->LineWithin(s.from, s.to, pen, region);
        if (s.dot) {
          raster->DotWithin(s.to, pen, region);
        } else {
          raster->PixelWithin(s.to, pen, region);
        }
      }
      raster->Finish();
    }
    EXPECT_EQ(direct.Pixels(), calls.Pixels()) << c.id;
  }
  for (HRGN r : {region, more, hole}) DeleteObject(r);
}

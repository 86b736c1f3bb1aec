// Font instances on a face made here, and the faces the toolkit resolves:
// aliases, italics, the Symbol face and the font list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/win/gdi/font_instance.h"
#include "platform/win/winuser.h"
#include "tests/platform/text_canvas.h"

namespace {

using gdi_test::Extent;
using gdi_test::MakeFont;
using gdi_test::Selected;

// Lower-case letters are squares from 100 to 400 across and up to 700 on
// an em of 1000, advancing 500; the space advances 250; nothing else exists.
class SquareFace : public gdi::FontFace {
 public:
  // With ascent 800 and descent 200 on a 1000-unit em, a font of height -100 gets ascent 80 and
  // descent 20.
  SquareFace() : FontFace(SquareMetrics(), "Square") {}

 protected:
  // An empty advance marks a missing code; only the space and a to z exist.
  gdi::FaceAdvance LoadAdvance(unsigned char code) override {
    if (code == ' ') return {true, 250};
    if (IsLetter(code)) return {true, 500};
    return {};
  }
  std::vector<gdi::FaceContour> LoadOutline(unsigned char code) override {
    if (!IsLetter(code)) return {};
    gdi::FaceContour square;
    // Outline y grows negative upwards, so the square rises 700 units above the baseline; three
    // line segments join the four points in order.
    square.points = {{100, 0}, {400, 0}, {400, -700}, {100, -700}};
    square.segments.assign(3, gdi::FaceContour::Line);
    return {square};
  }

 private:
  static bool IsLetter(unsigned char code) { return code >= 'a' && code <= 'z'; }
  static gdi::FaceMetrics SquareMetrics() {
    gdi::FaceMetrics metrics;
    metrics.unitsPerEm = 1000;
    metrics.ascent = 800;
    metrics.descent = 200;
    return metrics;
  }
};

// Builds a font on a fresh SquareFace from a height, a width, an escapement in tenths of a degree
// and an italic flag.
gdi::FontInstance Instance(LONG height, LONG width = 0, LONG escapement = 0, bool italic = false) {
  LOGFONT f;
  f.lfHeight = height;
  f.lfWidth = width;
  f.lfEscapement = escapement;
  f.lfItalic = italic;
  return gdi::FontInstance(std::make_shared<SquareFace>(), f);
}

TEST(FontInstance, HeightAndWidthScaleTheDesign) {
  struct Case {
    LONG height, width;
    int ascent, descent, average, extentOfAb;
  };
  // The weighted average: (834 * 500 + 166 * 250) / 1000 = 458.5.
  const Case cases[] = {
      {-100, 0, 80, 20, 46, 100},   // em 100 pixels
      {50, 0, 40, 10, 23, 50},      // cell 50 pixels: em 50
      {-100, 917, 80, 20, 917, 2000},  // 917 / 458.5: two pixels per design unit
      {-100, 92, 80, 20, 92, 201},  // 1000 * 92 / 458.5 = 200.65
  };
  // A negative height gives the em size and a positive one the cell of ascent plus descent, so 50
  // gives em 50 and ascent 40. A width scales against the 458.5 average: with 92, each 500-unit
  // advance becomes 500 * 92 / 458.5 ≈ 100.3 pixels, and "ab" 201.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.width));
    gdi::FontInstance font = Instance(c.height, c.width);
    const TEXTMETRIC& metrics = font.Metrics();
    EXPECT_EQ(metrics.tmAscent, c.ascent);
    EXPECT_EQ(metrics.tmDescent, c.descent);
    EXPECT_EQ(metrics.tmAveCharWidth, c.average);
    EXPECT_EQ(font.Extent("ab", 2, 0).cx, c.extentOfAb);
  }
}

TEST(FontInstance, GlyphPixelsAreTheOutlineSampledAtPixelCentres) {
  gdi::FontInstance upright = Instance(-100);
  const std::vector<gdi::PixelSpan>* square = upright.UprightSpans('a');
  ASSERT_NE(square, nullptr);
  ASSERT_EQ(square->size(), 70u);  // rows -70 to -1
  for (const gdi::PixelSpan& row : *square) {
    // Units 100 to 400 scale to pixels 10 to 40, with x1 exclusive.
    EXPECT_EQ(row.x0, 10);
    EXPECT_EQ(row.x1, 40);
  }
  EXPECT_EQ(square->front().y, -70);
  // A code without an outline gives an empty span list, not null.
  EXPECT_TRUE(upright.UprightSpans('A')->empty());

  GLYPHMETRICS metrics{};
  ASSERT_TRUE(upright.GlyphMetrics('a', metrics));
  // Black box 30 by 70, origin 10 right of and 70 above the pen, advance 50 pixels: all the design
  // units divided by ten.
  EXPECT_EQ(metrics.gmBlackBoxX, 30u);
  EXPECT_EQ(metrics.gmBlackBoxY, 70u);
  EXPECT_EQ(metrics.gmptGlyphOrigin.x, 10);
  EXPECT_EQ(metrics.gmptGlyphOrigin.y, 70);
  EXPECT_EQ(metrics.gmCellIncX, 50);
  // GlyphMetrics fails for a code the face lacks.
  EXPECT_FALSE(upright.GlyphMetrics('A', metrics));
}

TEST(FontInstance, ItalicWithoutAnItalicFaceShearsTheGlyphs) {
  gdi::FontInstance italic = Instance(-100, 0, 0, true);
  const std::vector<gdi::PixelSpan>& square = *italic.UprightSpans('a');
  ASSERT_EQ(square.size(), 70u);
  // x moves right by a fifth of the height above the baseline.
  EXPECT_EQ(square.back().x0, 10);
  EXPECT_EQ(square.front().x0, 24);  // 10 + 0.2 * 69.5
  // Shearing shifts each row without changing its width.
  EXPECT_EQ(square.front().x1 - square.front().x0, 30);
}

TEST(FontInstance, EscapementTurnsTheGlyphsCounterClockwise) {
  gdi::FontInstance turned = Instance(-100, 0, 900);
  EXPECT_EQ(turned.UprightSpans('a'), nullptr);  // turned glyphs are filled each time
  gdi::OutlineFiller filler;
  turned.AddOutline('a', 0, 0, filler);
  std::vector<gdi::PixelSpan> spans;
  // The bounds are wide enough for the whole glyph.
  filler.Fill(-1000, 1000, -1000, 1000, spans);
  // Upwards from the origin 10 to 40 pixels, left of it 0 to 70.
  ASSERT_EQ(spans.size(), 30u);
  // Turned 90 degrees, x 10..40 becomes rows -40..-11, upwards being negative, and the height
  // 0..70 becomes x -70..0.
  EXPECT_EQ(spans.front().y, -40);
  EXPECT_EQ(spans.back().y, -11);
  EXPECT_EQ(spans.front().x0, -70);
  EXPECT_EQ(spans.front().x1, 0);

  GLYPHMETRICS metrics{};
  ASSERT_TRUE(turned.GlyphMetrics('a', metrics));
  // The advance turns too: 50 pixels go up and none across. Extent still reports the 100-pixel run
  // along the text.
  EXPECT_EQ(metrics.gmCellIncX, 0);
  EXPECT_EQ(metrics.gmCellIncY, 50);
  EXPECT_EQ(turned.Extent("ab", 2, 0).cx, 100);
}

// A glyph filled within bounds has the pixels of the whole glyph that lie
// there, and none when it lies wholly beyond them: bounds cut across each
// side of it, or just miss it, at several angles and places.
TEST(FontInstance, AGlyphFilledWithinBoundsHasItsPixelsThere) {
  // A fixed seed gives the same cases on every run.
  std::mt19937 random(9);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (const LONG escapement : {0, 900, 345, 2117, 3000}) {
    // Escapement 345 is also italic, so a glyph that is both sheared and turned is covered.
    gdi::FontInstance font = Instance(-40, 0, escapement, escapement == 345);
    for (int i = 0; i < 200; ++i) {
      const double x = uniform(-400, 400) / 100.0, y = uniform(-400, 400) / 100.0;
      std::vector<gdi::PixelSpan> whole, within;
      // The whole glyph comes from bounds far wider than the 40-pixel font. It is clipped by hand
      // below to rows [rowFirst, rowLast) and x [xMin, xMax), dropping spans that become empty.
      font.FillGlyph('a', x, y, -1000, 1000, -1000, 1000, whole);
      ASSERT_FALSE(whole.empty());
      const int rowFirst = uniform(-45, 45), rowLast = rowFirst + uniform(0, 40);
      const int xMin = uniform(-45, 45), xMax = xMin + uniform(0, 40);
      font.FillGlyph('a', x, y, rowFirst, rowLast, xMin, xMax, within);
      std::vector<gdi::PixelSpan> expected;
      for (const gdi::PixelSpan& span : whole) {
        const int x0 = std::max(span.x0, xMin), x1 = std::min(span.x1, xMax);
        if (span.y >= rowFirst && span.y < rowLast && x0 < x1) expected.push_back({span.y, x0, x1});
      }
      // Count and order must both match, so a bounded fill keeps the row order of the whole fill.
      ASSERT_EQ(within.size(), expected.size()) << "escapement " << escapement << ", case " << i;
      for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(within[k].y, expected[k].y);
        EXPECT_EQ(within[k].x0, expected[k].x0);
        EXPECT_EQ(within[k].x1, expected[k].x1);
      }
    }
  }
}

TEST(FontFaces, CommonNamesResolveToTheirMetricCompatibleFaces) {
  struct Case {
    const char* name;
    bool bold, italic;
    const char* family;
  };
  const Case cases[] = {
      {"Arial", false, false, "Liberation Sans"},       {"arial", true, true, "Liberation Sans"},
      {"Times New Roman", false, false, "Liberation Serif"}, {"Courier New", false, true, "Liberation Mono"},
      {"MS Sans Serif", false, false, "Liberation Sans"},  {"No Such Face", false, false, "Liberation Sans"},
      {"Symbol", false, false, "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An unknown name falls back to the sans family, and Symbol resolves to DejaVu Sans.
    const std::shared_ptr<gdi::FontFace> face = gdi::ResolveFace(c.name, c.bold, c.italic);
    EXPECT_EQ(face->Family(), c.family);
    EXPECT_EQ(face->Metrics().italic, c.italic);  // the real italic, no shear needed
    // Bold is read as a weight of 600 or more.
    EXPECT_EQ(face->Metrics().weight >= 600, c.bold);
  }
  // Names match without regard to case and resolve to the same shared face object.
  EXPECT_EQ(gdi::ResolveFace("Arial", false, false), gdi::ResolveFace("ARIAL", false, false));
  EXPECT_TRUE(gdi::ResolveFace("Courier New", false, false)->Metrics().fixedPitch);
}

// The Symbol face shows the Symbol encoding's characters at its byte codes.
TEST(FontFaces, SymbolCodesShowTheirOwnCharacters) {
  HDC dc = GetDC(nullptr);
  {
    Selected symbol(dc, MakeFont("Symbol", -100));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    EXPECT_EQ(metrics.tmCharSet, SYMBOL_CHARSET);
    GLYPHMETRICS glyph{};
    // MAT2 entries are FIXED values of fraction and integer, so {0, 1} is 1.0 and this matrix is
    // the identity.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (UINT code : {0xA3u, 0xB3u, 0xC6u, UINT{'W'}, UINT{'a'}, UINT{'j'}, UINT{'J'}}) {
      // GGO_METRICS with no buffer asks only for metrics; high byte codes and letters alike must
      // have a glyph.
      EXPECT_NE(GetGlyphOutline(dc, code, GGO_METRICS, &glyph, 0, nullptr, &identity), GDI_ERROR) << code;
    }
    EXPECT_EQ(GetGlyphOutline(dc, 0xF0, GGO_METRICS, &glyph, 0, nullptr, &identity), GDI_ERROR);
    EXPECT_EQ(gdi::SymbolToUnicode('a'), U'\u03B1');
    EXPECT_EQ(gdi::SymbolToUnicode(0xA3), U'\u2264');
    EXPECT_EQ(gdi::SymbolToUnicode(0xC6), U'\u2205');
    EXPECT_EQ(gdi::SymbolToUnicode('W'), U'\u03A9');
  }
  ReleaseDC(nullptr, dc);
}

// Callback for the enumerations: the name vector arrives through LPARAM, and returning 1 continues
// the enumeration.
int CollectName(const LOGFONT* logFont, const TEXTMETRIC* metrics, DWORD type, LPARAM data) {
  EXPECT_EQ(type, TRUETYPE_FONTTYPE);
  EXPECT_GT(metrics->tmHeight, 0);
  reinterpret_cast<std::vector<std::string>*>(data)->push_back(logFont->lfFaceName);
  return 1;
}

// Returning 0 stops after the first face, and EnumFonts then returns that 0.
int StopAtFirst(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM data) {
  ++*reinterpret_cast<int*>(data);
  return 0;
}

TEST(FontFaces, EnumerationListsEachFamilyOnceWithTheCommonNames) {
  HDC dc = GetDC(nullptr);
  std::vector<std::string> names;
  // A complete enumeration returns the last callback's 1.
  EXPECT_EQ(EnumFonts(dc, nullptr, CollectName, reinterpret_cast<LPARAM>(&names)), 1);
  for (const char* expected :
       {"Arial", "Courier New", "DejaVu Sans", "Liberation Sans", "MS Sans Serif", "Symbol", "Times New Roman"}) {
    // Each alias name and each real family appears exactly once.
    EXPECT_EQ(std::count(names.begin(), names.end(), expected), 1) << expected;
  }
  std::vector<std::string> one;
  // A family lookup ignores case but reports the listed name, Arial.
  EnumFontFamilies(dc, "arial", CollectName, reinterpret_cast<LPARAM>(&one));
  EXPECT_EQ(one, std::vector<std::string>{"Arial"});
  int calls = 0;
  EXPECT_EQ(EnumFonts(dc, nullptr, StopAtFirst, reinterpret_cast<LPARAM>(&calls)), 0);
  EXPECT_EQ(calls, 1);
  ReleaseDC(nullptr, dc);
}

}  // namespace

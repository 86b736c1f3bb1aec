/*
 * Builds the non-letter CP1250 glyphs for SIMP_SLO, plus the helpers for printability, the box
 * replacement and the no-break space. Cp1250Symbols reads Roman glyphs through a Symbols wrapper.
 * It borrows the degree, plus-minus and micro signs from the escape map, so that map must already
 * hold G, + and m. The rest are Roman glyphs that are moved, doubled, scaled or circled, or else
 * fixed strokes. The list is unordered, because callers key it by code.
 */
#include "cp1250_symbols.h"

#include <stdexcept>
#include <string>

#include "accents.h"

namespace strokefonts {
namespace {

constexpr int kMiddle = 115;       // where dashes and the middle dot stand
constexpr int kSpacingAccent = 165;  // the bottom of an accent standing alone

// Holds references only, so it must not outlive the font and map it wraps; here it lives for one
// Cp1250Symbols call.
class Symbols {
 public:
  Symbols(const std::vector<HersheyGlyph>& roman, const std::map<int, FontGlyph>& escapes)
      : roman_(roman), escapes_(escapes) {}

  // The glyph keeps the character itself as its code; callers give it a new code through Moved or
  // Scaled.
  FontGlyph Roman(char c) const { return FromHershey(roman_.at(static_cast<unsigned char>(c)), c); }
  FontGlyph Escape(char letter, int code) const {
    const auto found = escapes_.find(static_cast<unsigned char>(letter));
    // A missing escape aborts the build and names the escape letter.
    if (found == escapes_.end()) throw std::runtime_error(std::string("no escape symbol _") + letter);
    return Moved(found->second, code, 0, 0);
  }
 private:
  const std::vector<HersheyGlyph>& roman_;
  const std::map<int, FontGlyph>& escapes_;
};

FontGlyph Strokes(int code, std::vector<Stroke> strokes) { return FontGlyph{code, std::move(strokes)}; }

// The glyph, and again moved right by gap, under the code.
FontGlyph Twice(const FontGlyph& glyph, int code, int gap) {
  FontGlyph both = Moved(glyph, code, 0, 0);
  both.Add(glyph.strokes, gap);
  return both;
}

FontGlyph SpacingAccent(int code, Accent accent, FontPoint at) { return Strokes(code, AccentStrokes(accent, at)); }

// A letter inside a circle, as in © and ®.
FontGlyph Circled(const FontGlyph& letter, int code) {
  constexpr int cx = 85, cy = 125;
  const FontGlyph small = Scaled(letter, code, 0.5, 0, 0);
  // Centres the half-size letter's ink on (85, 125): a letter spanning x 10 to 60 shifts right by
  // 85 - 35 = 50.
  FontGlyph glyph = Moved(small, code, cx - (small.MinX() + small.MaxX()) / 2, cy - (small.MinY() + small.MaxY()) / 2);
  glyph.strokes.push_back(CircleStroke(cx, cy, 70, 32));
  return glyph;
}

}  // namespace

bool IsPrintableCp1250(int code) {
  // Control codes, the space, DEL and 0xA0 are excluded; the no-break space gets its own glyph.
  if (code <= 0x20 || code == 0x7F || code == 0xA0 || code > 0xFF) return false;
  // These five codes are unassigned in CP1250.
  return code != 0x81 && code != 0x83 && code != 0x88 && code != 0x90 && code != 0x98;
}

// A closed rectangle: the first point is repeated to close it.
FontGlyph Replacement(int code) { return Strokes(code, {{{21, 50}, {121, 50}, {121, 200}, {21, 200}, {21, 50}}}); }

FontGlyph NoBreakSpace(int spaceWidth) {
  FontGlyph glyph{0xA0, {}};
  // With no strokes, Width in composed_glyphs falls back to this advance.
  glyph.advance = spaceWidth;
  return glyph;
}

std::vector<FontGlyph> Cp1250Symbols(const std::vector<HersheyGlyph>& roman, const std::map<int, FontGlyph>& escapes) {
  const Symbols s(roman, escapes);
  const FontGlyph comma = s.Roman(','), stop = s.Roman('.');
  // The opening quote is the Roman font's grave accent, raised to stand as
  // high as its apostrophe, the closing quote.
  const FontGlyph apostrophe = s.Roman('\''), grave = s.Roman('`');
  // Raises the grave by the difference between the two tops, so both quotes reach the apostrophe's
  // height.
  const FontGlyph opening = Moved(grave, '`', 0, apostrophe.MaxY() - grave.MaxY());
  const Stroke guillemetLeft = {{80, 140}, {40, 100}, {80, 60}}, guillemetRight = {{40, 140}, {80, 100}, {40, 60}};

  std::vector<FontGlyph> glyphs;
  FontGlyph euro = Moved(s.Roman('C'), 0x80, 0, 0);
  euro.Add({{{7, 108}, {96, 108}}, {{7, 142}, {96, 142}}});
  glyphs.push_back(std::move(euro));
  glyphs.push_back(Moved(comma, 0x82, 0, 0));
  glyphs.push_back(Twice(comma, 0x84, 30));
  FontGlyph ellipsis = Twice(stop, 0x85, 45);
  // A third stop at 90 completes three stops spaced 45 apart.
  ellipsis.Add(stop.strokes, 90);
  glyphs.push_back(std::move(ellipsis));
  glyphs.push_back(Strokes(0x86, {{{70, 20}, {70, 200}}, {{35, 150}, {105, 150}}}));
  glyphs.push_back(Strokes(0x87, {{{70, 20}, {70, 200}}, {{35, 165}, {105, 165}}, {{35, 75}, {105, 75}}}));
  FontGlyph perMille = Scaled(s.Roman('%'), 0x89, 0.8, 0, 0);
  // An extra small ring 22 past the scaled % turns it into a per-mille sign.
  perMille.strokes.push_back(CircleStroke(perMille.MaxX() + 22, 72, 12, 12));
  glyphs.push_back(std::move(perMille));
  glyphs.push_back(Strokes(0x8B, {guillemetLeft}));
  glyphs.push_back(Moved(opening, 0x91, 0, 0));
  glyphs.push_back(Moved(apostrophe, 0x92, 0, 0));
  glyphs.push_back(Twice(opening, 0x93, 30));
  glyphs.push_back(Twice(apostrophe, 0x94, 30));
  glyphs.push_back(Strokes(0x95, {CircleStroke(70, kMiddle, 16, 16), CircleStroke(70, kMiddle, 10, 12),
                                  CircleStroke(70, kMiddle, 4, 8)}));
  glyphs.push_back(Strokes(0x96, {{{21, kMiddle}, {121, kMiddle}}}));
  glyphs.push_back(Strokes(0x97, {{{14, kMiddle}, {171, kMiddle}}}));
  FontGlyph trademark = Scaled(s.Roman('T'), 0x99, 0.45, 0, 0);
  const FontGlyph m = Scaled(s.Roman('M'), 0x99, 0.45, 0, 0);
  // Shifts M so its left edge lands 8 units past T's right edge, whatever the scaled bearings are.
  trademark.Add(m.strokes, trademark.MaxX() + 8 - m.MinX());
  // Then raises the pair so its top meets the capital height.
  glyphs.push_back(Moved(trademark, 0x99, 0, kCapitalTop - trademark.MaxY()));
  glyphs.push_back(Strokes(0x9B, {guillemetRight}));
  glyphs.push_back(SpacingAccent(0xA1, Accent::Caron, {50, kSpacingAccent}));
  glyphs.push_back(SpacingAccent(0xA2, Accent::Breve, {50, kSpacingAccent}));
  FontGlyph currency = Strokes(0xA4, {CircleStroke(75, kMiddle, 30, 16)});
  for (const auto& [dx, dy] : {std::pair(1, 1), std::pair(-1, 1), std::pair(-1, -1), std::pair(1, -1)})
    currency.strokes.push_back({{75 + 21 * dx, kMiddle + 21 * dy}, {75 + 32 * dx, kMiddle + 32 * dy}});
  glyphs.push_back(std::move(currency));
  glyphs.push_back(Strokes(0xA6, {{{40, 0}, {40, 95}}, {{40, 135}, {40, 229}}}));
  const FontGlyph smallS = Scaled(s.Roman('s'), 0xA7, 0.62, 0, 0);
  FontGlyph section = Moved(smallS, 0xA7, 0, -20);
  // The two small s's end up 62 apart vertically, stacked into a section sign.
  section.Add(smallS.strokes, 0, 42);
  glyphs.push_back(std::move(section));
  glyphs.push_back(SpacingAccent(0xA8, Accent::Diaeresis, {50, kSpacingAccent}));
  glyphs.push_back(Circled(s.Roman('C'), 0xA9));
  glyphs.push_back(Strokes(0xAB, {guillemetLeft, {{115, 140}, {75, 100}, {115, 60}}}));
  glyphs.push_back(Strokes(0xAC, {{{21, 125}, {135, 125}, {135, 90}}}));
  glyphs.push_back(Moved(s.Roman('-'), 0xAD, 0, 0));  // the soft hyphen shows as a hyphen
  glyphs.push_back(Circled(s.Roman('R'), 0xAE));
  // Degree, plus-minus and micro come from the escape glyphs drawn for G, + and m.
  glyphs.push_back(s.Escape('G', 0xB0));
  glyphs.push_back(s.Escape('+', 0xB1));
  glyphs.push_back(SpacingAccent(0xB2, Accent::Ogonek, {60, kBaseline}));
  glyphs.push_back(SpacingAccent(0xB4, Accent::Acute, {50, kSpacingAccent}));
  glyphs.push_back(s.Escape('m', 0xB5));
  glyphs.push_back(Strokes(0xB6, {{{100, 200}, {100, 20}},
                                  {{128, 200}, {128, 20}},
                                  {{128, 200}, {70, 200}, {50, 192}, {40, 178}, {40, 158}, {50, 144}, {70, 136}, {100, 136}}}));
  // Centres the full stop's ink vertically on kMiddle.
  glyphs.push_back(Moved(stop, 0xB7, 0, kMiddle - (stop.MinY() + stop.MaxY()) / 2));
  glyphs.push_back(SpacingAccent(0xB8, Accent::Cedilla, {50, kBaseline}));
  glyphs.push_back(Strokes(0xBB, {guillemetRight, {{75, 140}, {115, 100}, {75, 60}}}));
  glyphs.push_back(SpacingAccent(0xBD, Accent::DoubleAcute, {50, kSpacingAccent}));
  glyphs.push_back(Strokes(0xD7, {{{35, 70}, {125, 160}}, {{35, 160}, {125, 70}}}));
  // Dots 40 above and below the bar make the division sign.
  glyphs.push_back(Strokes(0xF7, {{{30, kMiddle}, {130, kMiddle}}, Dot(80, kMiddle + 40), Dot(80, kMiddle - 40)}));
  glyphs.push_back(SpacingAccent(0xFF, Accent::DotAbove, {50, kSpacingAccent}));
  return glyphs;
}

}  // namespace strokefonts

/*
 * Assembles the escape, SIMP_SLO and TS glyph sets, keyed by character code. EscapeGlyphs runs
 * first: its map supplies symbols to SimpSloGlyphs, and both results feed TsGlyphs. Each builder
 * collects glyphs in a std::map so that later sources can overwrite or fill codes, then returns
 * them in ascending code order.
 */
#include "composed_glyphs.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "cp1250_letters.h"
#include "cp1250_symbols.h"

namespace strokefonts {
namespace {

FontGlyph Hershey(const std::vector<HersheyGlyph>& font, int from, int code) {
  // Throws rather than read past a font too short for the requested index; the glyph is given code
  // as its code.
  if (from >= static_cast<int>(font.size())) throw std::runtime_error("font lacks glyph " + std::to_string(from));
  return FromHershey(font[from], code);
}

FontGlyph Composed(int code, std::vector<Stroke> strokes) { return FontGlyph{code, std::move(strokes)}; }

// A glyph with no strokes, such as the no-break space, counts by its advance instead of its ink
// extent.
int Width(const FontGlyph& glyph) { return glyph.strokes.empty() ? glyph.advance : glyph.MaxX() - glyph.MinX(); }

}  // namespace

std::map<int, FontGlyph> EscapeGlyphs(const std::vector<HersheyGlyph>& roman, const std::vector<HersheyGlyph>& greek) {
  // Escape letter -> letter of the Greek font (which keeps the Symbol
  // font's order: q theta, w omega, r rho, ...).
  const std::map<char, char> escapes = {
      {'a', 'a'}, {'b', 'b'}, {'s', 'b'}, {'d', 'd'}, {'e', 'e'}, {'f', 'f'}, {'g', 'r'},
      {'k', 'k'}, {'m', 'm'}, {'u', 'm'}, {'n', 'n'}, {'o', 'w'}, {'q', 'w'}, {'p', 'p'},
      {'t', 'q'}, {'O', 'W'}, {'Q', 'W'}, {'P', 'P'}, {'S', 'S'},
  };
  std::map<int, FontGlyph> glyphs;
  glyphs['+'] = Composed('+', {{{80, 95}, {80, 185}}, {{35, 140}, {125, 140}}, {{35, 60}, {125, 60}}});
  glyphs['G'] = Composed('G', {CircleStroke(50, 175, 22, 12)});
  glyphs['<'] = Composed('<', {{{130, 190}, {30, 150}, {130, 110}}, {{30, 80}, {130, 80}}});
  glyphs['>'] = Composed('>', {{{30, 190}, {130, 150}, {30, 110}}, {{30, 80}, {130, 80}}});
  glyphs['D'] = Composed('D', {CircleStroke(90, 125, 60, 24), {{20, 45}, {160, 205}}});
  glyphs['_'] = Hershey(roman, '_', '_');
  // Several letters share one Greek letter: b and s, m and u, o and q, O and Q.
  for (const auto& [letter, from] : escapes) glyphs[letter] = Hershey(greek, from, letter);
  // The other letters keep the Greek font's own letter where it has one.
  for (int code = 'A'; code <= 'z'; ++code) {
    // The explicit glyphs set above must come first, because contains() is what keeps this fill
    // from replacing them; the non-letters between Z and a are skipped.
    if (!std::isalpha(code) || glyphs.contains(code)) continue;
    if (code < static_cast<int>(greek.size()) && !greek[code].strokes.empty())
      glyphs[code] = Hershey(greek, code, code);
  }
  return glyphs;
}

std::vector<FontGlyph> SimpSloGlyphs(const std::vector<HersheyGlyph>& roman, const std::map<int, FontGlyph>& escapes) {
  std::map<int, FontGlyph> glyphs;
  for (int code = 33; code <= 126; ++code) glyphs[code] = Hershey(roman, code, code);
  int widest = 0;
  for (const auto& [code, glyph] : glyphs) widest = std::max(widest, Width(glyph));
  for (std::vector<FontGlyph> composed : {Cp1250Letters(roman), Cp1250Symbols(roman, escapes)}) {
    for (FontGlyph& glyph : composed) {
      // Composed glyphs are checked against the ASCII maximum so that the third-of-widest space
      // stays valid; a single glyph that is too wide aborts the whole build.
      if (Width(glyph) > widest) throw std::runtime_error("glyph " + std::to_string(glyph.code) + " is too wide");
      const int code = glyph.code;
      glyphs[code] = std::move(glyph);
    }
  }
  for (int code = 33; code <= 255; ++code)
    if (IsPrintableCp1250(code) && !glyphs.contains(code)) glyphs[code] = Replacement(code);
  // For example, a widest ASCII glyph of 150 units gives a no-break space of 50.
  glyphs[0xA0] = NoBreakSpace(widest / 3);
  std::vector<FontGlyph> result;
  for (auto& entry : glyphs) result.push_back(std::move(entry.second));
  return result;
}

std::vector<FontGlyph> TsGlyphs(const std::map<int, FontGlyph>& escapes, const std::vector<FontGlyph>& simpSlo) {
  std::map<int, FontGlyph> glyphs = escapes;
  // try_emplace never overwrites, so at a shared code such as '+' or 'a' the escape glyph wins
  // over SIMP_SLO's.
  for (const FontGlyph& glyph : simpSlo) glyphs.try_emplace(glyph.code, glyph);
  std::vector<FontGlyph> result;
  for (auto& entry : glyphs) result.push_back(std::move(entry.second));
  return result;
}

}  // namespace strokefonts

#include "composed_glyphs.h"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace strokefonts {
namespace {

constexpr int kLowerAccent = 165;  // bottom of an accent over a lower-case letter
constexpr int kUpperAccent = 212;  // ... over a capital

FontGlyph Hershey(const std::vector<HersheyGlyph>& font, int from, int code) {
  if (from >= static_cast<int>(font.size())) throw std::runtime_error("font lacks glyph " + std::to_string(from));
  return FromHershey(font[from], code);
}

std::vector<Stroke> Caron(int cx, int bottom) { return {{{cx - 20, bottom + 25}, {cx, bottom}, {cx + 20, bottom + 25}}}; }
std::vector<Stroke> Acute(int cx, int bottom) { return {{{cx - 8, bottom}, {cx + 14, bottom + 25}}}; }

Stroke Circle(double cx, double cy, double r, int segments) {
  Stroke circle;
  for (int i = 0; i <= segments; ++i) {
    const double a = 2 * std::numbers::pi * (i % segments) / segments;
    circle.push_back({static_cast<int>(std::lround(cx + r * std::cos(a))),
                      static_cast<int>(std::lround(cy + r * std::sin(a)))});
  }
  return circle;
}

FontGlyph Composed(int code, std::vector<Stroke> strokes) { return FontGlyph{code, std::move(strokes)}; }

}  // namespace

std::vector<FontGlyph> SimpSloGlyphs(const std::vector<HersheyGlyph>& roman) {
  std::vector<FontGlyph> glyphs;
  for (int code = 33; code <= 126; ++code) glyphs.push_back(Hershey(roman, code, code));

  struct Accented {
    int code;
    char base;
    bool caron;  // else acute
  };
  const Accented accented[] = {
      {0x8A, 'S', true}, {0x9A, 's', true}, {0x8E, 'Z', true},  {0x9E, 'z', true},  {0xC8, 'C', true},
      {0xE8, 'c', true}, {0xC6, 'C', false}, {0xE6, 'c', false},
  };
  for (const Accented& a : accented) {
    FontGlyph glyph = Hershey(roman, a.base, a.code);
    const int cx = (glyph.MinX() + glyph.MaxX()) / 2;
    const int bottom = a.base >= 'a' ? kLowerAccent : kUpperAccent;
    glyph.Add(a.caron ? Caron(cx, bottom) : Acute(cx, bottom));
    glyphs.push_back(std::move(glyph));
  }
  // Đ: a bar across the stem of D at half the capital height; đ: a bar
  // across the ascender of d between x-height and the top.
  FontGlyph dStroke = Hershey(roman, 'D', 0xD0);
  const int stem = dStroke.MinX();
  dStroke.Add({{{stem - 18, (kBaseline + kCapitalTop) / 2}, {stem + 30, (kBaseline + kCapitalTop) / 2}}});
  glyphs.push_back(std::move(dStroke));
  FontGlyph dSmall = Hershey(roman, 'd', 0xF0);
  const int ascender = dSmall.MaxX();
  dSmall.Add({{{ascender - 30, (kXHeight + kCapitalTop) / 2 + 3}, {ascender + 18, (kXHeight + kCapitalTop) / 2 + 3}}});
  glyphs.push_back(std::move(dSmall));
  return glyphs;
}

std::vector<FontGlyph> TsGlyphs(const std::vector<HersheyGlyph>& roman, const std::vector<HersheyGlyph>& greek) {
  // Escape letter -> letter of the Greek font (which keeps the Symbol
  // font's order: q theta, w omega, r rho, ...).
  const std::map<char, char> escapes = {
      {'a', 'a'}, {'b', 'b'}, {'s', 'b'}, {'d', 'd'}, {'e', 'e'}, {'f', 'f'}, {'g', 'r'},
      {'k', 'k'}, {'m', 'm'}, {'u', 'm'}, {'n', 'n'}, {'o', 'w'}, {'q', 'w'}, {'p', 'p'},
      {'t', 'q'}, {'O', 'W'}, {'Q', 'W'}, {'P', 'P'}, {'S', 'S'},
  };
  std::map<int, FontGlyph> glyphs;
  glyphs['+'] = Composed('+', {{{80, 95}, {80, 185}}, {{35, 140}, {125, 140}}, {{35, 60}, {125, 60}}});
  glyphs['G'] = Composed('G', {Circle(50, 175, 22, 12)});
  glyphs['<'] = Composed('<', {{{130, 190}, {30, 150}, {130, 110}}, {{30, 80}, {130, 80}}});
  glyphs['>'] = Composed('>', {{{30, 190}, {130, 150}, {30, 110}}, {{30, 80}, {130, 80}}});
  glyphs['D'] = Composed('D', {Circle(90, 125, 60, 24), {{20, 45}, {160, 205}}});
  glyphs['_'] = Hershey(roman, '_', '_');
  for (const auto& [letter, from] : escapes) glyphs[letter] = Hershey(greek, from, letter);
  // The other letters keep the Greek font's own letter where it has one.
  for (int code = 'A'; code <= 'z'; ++code) {
    if (!std::isalpha(code) || glyphs.contains(code)) continue;
    if (code < static_cast<int>(greek.size()) && !greek[code].strokes.empty())
      glyphs[code] = Hershey(greek, code, code);
  }
  std::vector<FontGlyph> result;
  for (auto& entry : glyphs) result.push_back(std::move(entry.second));
  return result;
}

}  // namespace strokefonts

/*
 * Builds the CP1250 letters beyond ASCII from the Roman font's base letters. Each kAccented entry
 * takes its base glyph through Roman, which strips an i's dot. Anchor then measures the stripped
 * glyph to place the accent strokes. Ł, ł, Đ and đ get a bar placed from their measured stem, and
 * ß is one fixed stroke. The list is unordered, because SimpSloGlyphs keys it by code.
 */
#include "cp1250_letters.h"

#include <algorithm>

#include "accents.h"

namespace strokefonts {
namespace {

constexpr int kLowerAccent = 165;  // bottom of an accent over a lower-case letter
constexpr int kUpperAccent = 212;  // ... over a capital or an ascender

// One accented letter: its CP1250 code, the ASCII base taken from the Roman font, and the accent
// drawn on it.
struct Accented {
  int code;
  char base;
  Accent accent;
};

// Every accented letter of CP1250, by code.
constexpr Accented kAccented[] = {
    {0x8A, 'S', Accent::Caron},       {0x8C, 'S', Accent::Acute},       {0x8D, 'T', Accent::Caron},
    {0x8E, 'Z', Accent::Caron},       {0x8F, 'Z', Accent::Acute},       {0x9A, 's', Accent::Caron},
    {0x9C, 's', Accent::Acute},       {0x9D, 't', Accent::Apostrophe},  {0x9E, 'z', Accent::Caron},
    {0x9F, 'z', Accent::Acute},       {0xA5, 'A', Accent::Ogonek},      {0xAA, 'S', Accent::Cedilla},
    {0xAF, 'Z', Accent::DotAbove},    {0xB9, 'a', Accent::Ogonek},      {0xBA, 's', Accent::Cedilla},
    {0xBC, 'L', Accent::Apostrophe},  {0xBE, 'l', Accent::Apostrophe},  {0xBF, 'z', Accent::DotAbove},
    {0xC0, 'R', Accent::Acute},       {0xC1, 'A', Accent::Acute},       {0xC2, 'A', Accent::Circumflex},
    {0xC3, 'A', Accent::Breve},       {0xC4, 'A', Accent::Diaeresis},   {0xC5, 'L', Accent::Acute},
    {0xC6, 'C', Accent::Acute},       {0xC7, 'C', Accent::Cedilla},     {0xC8, 'C', Accent::Caron},
    {0xC9, 'E', Accent::Acute},       {0xCA, 'E', Accent::Ogonek},      {0xCB, 'E', Accent::Diaeresis},
    {0xCC, 'E', Accent::Caron},       {0xCD, 'I', Accent::Acute},       {0xCE, 'I', Accent::Circumflex},
    {0xCF, 'D', Accent::Caron},       {0xD1, 'N', Accent::Acute},       {0xD2, 'N', Accent::Caron},
    {0xD3, 'O', Accent::Acute},       {0xD4, 'O', Accent::Circumflex},  {0xD5, 'O', Accent::DoubleAcute},
    {0xD6, 'O', Accent::Diaeresis},   {0xD8, 'R', Accent::Caron},       {0xD9, 'U', Accent::Ring},
    {0xDA, 'U', Accent::Acute},       {0xDB, 'U', Accent::DoubleAcute}, {0xDC, 'U', Accent::Diaeresis},
    {0xDD, 'Y', Accent::Acute},       {0xDE, 'T', Accent::Cedilla},     {0xE0, 'r', Accent::Acute},
    {0xE1, 'a', Accent::Acute},       {0xE2, 'a', Accent::Circumflex},  {0xE3, 'a', Accent::Breve},
    {0xE4, 'a', Accent::Diaeresis},   {0xE5, 'l', Accent::Acute},       {0xE6, 'c', Accent::Acute},
    {0xE7, 'c', Accent::Cedilla},     {0xE8, 'c', Accent::Caron},       {0xE9, 'e', Accent::Acute},
    {0xEA, 'e', Accent::Ogonek},      {0xEB, 'e', Accent::Diaeresis},   {0xEC, 'e', Accent::Caron},
    {0xED, 'i', Accent::Acute},       {0xEE, 'i', Accent::Circumflex},  {0xEF, 'd', Accent::Apostrophe},
    {0xF1, 'n', Accent::Acute},       {0xF2, 'n', Accent::Caron},       {0xF3, 'o', Accent::Acute},
    {0xF4, 'o', Accent::Circumflex},  {0xF5, 'o', Accent::DoubleAcute}, {0xF6, 'o', Accent::Diaeresis},
    {0xF8, 'r', Accent::Caron},       {0xF9, 'u', Accent::Ring},        {0xFA, 'u', Accent::Acute},
    {0xFB, 'u', Accent::DoubleAcute}, {0xFC, 'u', Accent::Diaeresis},   {0xFD, 'y', Accent::Acute},
    {0xFE, 't', Accent::Cedilla},
};

FontGlyph Roman(const std::vector<HersheyGlyph>& roman, char base, int code) {
  // at() throws if the font has no glyph at the base's code; the glyph takes the CP1250 code, not
  // the base's.
  FontGlyph glyph = FromHershey(roman.at(static_cast<unsigned char>(base)), code);
  // An accent takes the place of the i's dot: the strokes above the x-height.
  if (base == 'i') {
    // This must happen before Anchor, whose MaxY test would otherwise see the dot above the
    // x-height and lift the accent to kUpperAccent. A stroke with no points also passes all_of and
    // is dropped.
    std::erase_if(glyph.strokes, [](const Stroke& stroke) {
      return std::all_of(stroke.begin(), stroke.end(), [](const FontPoint& p) { return p.y > kXHeight; });
    });
  }
  return glyph;
}

// Where the accent goes on the letter.
FontPoint Anchor(const FontGlyph& glyph, char base, Accent accent) {
  // This is the integer midpoint of the ink and truncates: extents 10 to 95 give 52.
  const int centre = (glyph.MinX() + glyph.MaxX()) / 2;
  switch (accent) {
    case Accent::Cedilla: return {centre, kBaseline};
    // Six units in from the right edge, where the ogonek's first point meets the letter.
    case Accent::Ogonek: return {glyph.MaxX() - 6, kBaseline};
    // Beside the stem: L's stands left, d's, l's and t's right.
    case Accent::Apostrophe: return {(base == 'L' ? glyph.MinX() : glyph.MaxX()) + 14, kCapitalTop};
    // Letters that reach above the x-height, capitals or ascenders, carry the accent at 212;
    // others, such as a or e, carry it at 165.
    default: return {centre, glyph.MaxY() > kXHeight ? kUpperAccent : kLowerAccent};
  }
}

FontGlyph SharpS() {
  const Stroke stroke = {{29, 50},   {29, 160},  {31, 176}, {38, 189}, {49, 197}, {62, 200}, {76, 198},
                         {88, 190},  {94, 178},  {92, 164}, {84, 154}, {70, 148}, {86, 143}, {100, 134},
                         {108, 120}, {110, 100}, {106, 80}, {96, 63},  {82, 53},  {66, 50},  {52, 52}};
  // The whole letter is one polyline: up the stem, over the top, then down through both bowls.
  return FontGlyph{0xDF, {stroke}};
}

}  // namespace

std::vector<FontGlyph> Cp1250Letters(const std::vector<HersheyGlyph>& roman) {
  std::vector<FontGlyph> glyphs;
  for (const Accented& a : kAccented) {
    FontGlyph glyph = Roman(roman, a.base, a.code);
    glyph.Add(AccentStrokes(a.accent, Anchor(glyph, a.base, a.accent)));
    glyphs.push_back(std::move(glyph));
  }
  // Ł and ł: a slanted bar across the stem.
  FontGlyph lStroke = Roman(roman, 'L', 0xA3);
  // The bar rises from 14 left of the stem to 28 right of it, between heights 105 and 140; ł's bar
  // below is symmetric at 20 either side and sits higher.
  lStroke.Add({{{lStroke.MinX() - 14, 105}, {lStroke.MinX() + 28, 140}}});
  glyphs.push_back(std::move(lStroke));
  FontGlyph lSmall = Roman(roman, 'l', 0xB3);
  lSmall.Add({{{lSmall.MinX() - 20, 112}, {lSmall.MinX() + 20, 148}}});
  glyphs.push_back(std::move(lSmall));
  // Đ: a bar across the stem of D at half the capital height; đ: a bar
  // across the ascender of d between x-height and the top.
  FontGlyph dStroke = Roman(roman, 'D', 0xD0);
  // D's stem is its leftmost ink, so MinX finds it; the bar sits at half the capital height and
  // reaches further right than left.
  const int stem = dStroke.MinX();
  dStroke.Add({{{stem - 18, (kBaseline + kCapitalTop) / 2}, {stem + 30, (kBaseline + kCapitalTop) / 2}}});
  glyphs.push_back(std::move(dStroke));
  FontGlyph dSmall = Roman(roman, 'd', 0xF0);
  // d's ascender is its rightmost ink, hence MaxX; its bar sits 3 above the midpoint between
  // x-height and capital top.
  const int ascender = dSmall.MaxX();
  dSmall.Add({{{ascender - 30, (kXHeight + kCapitalTop) / 2 + 3}, {ascender + 18, (kXHeight + kCapitalTop) / 2 + 3}}});
  glyphs.push_back(std::move(dSmall));
  // None of the codes added after the loop appears in kAccented, so no glyph in this list
  // overwrites another when keyed by code.
  glyphs.push_back(SharpS());
  return glyphs;
}

}  // namespace strokefonts

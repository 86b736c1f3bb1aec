#pragma once
// Glyphs that the Hershey fonts lack, composed from their glyphs and from
// strokes of our own: the CP1250 letters of Slovenian and its neighbours,
// and the symbols of the escape font.

#include <vector>

#include "font_units.h"
#include "hershey_glyphs.h"

namespace strokefonts {

// The "SIMP_SLO" font: printable ASCII from a Roman font (futural) and
// Č č Š š Ž ž Ć ć Đ đ at their CP1250 codes.
std::vector<FontGlyph> SimpSloGlyphs(const std::vector<HersheyGlyph>& roman);

// The "TS" font: at the code of the character that follows '_' in a text,
// the symbol it stands for: Greek letters from the Greek font (the same
// letters as the TrueType escapes), ±, °, ≤, ≥, ⌀ and '_' itself.
std::vector<FontGlyph> TsGlyphs(const std::vector<HersheyGlyph>& roman, const std::vector<HersheyGlyph>& greek);

}  // namespace strokefonts

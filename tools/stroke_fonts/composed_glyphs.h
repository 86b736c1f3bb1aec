#pragma once
// The glyphs of the two stroke fonts, from the Hershey fonts' glyphs and
// glyphs composed of them and of strokes of our own.

#include <map>
#include <vector>

#include "font_units.h"
#include "hershey_glyphs.h"

namespace strokefonts {

// The special symbols of the escape font by the code of the character that
// follows '_' in a text: Greek letters from the Greek font (the same letters
// as the TrueType escapes), ±, °, ≤, ≥, ⌀ and '_' itself.
std::map<int, FontGlyph> EscapeGlyphs(const std::vector<HersheyGlyph>& roman, const std::vector<HersheyGlyph>& greek);

// The "SIMP_SLO" font: every printable character of CP1250. Printable ASCII
// comes from a Roman font (futural), the letters and symbols beyond it are
// composed, and a no-break space is as wide as a space. The composed glyphs
// are no wider than the widest ASCII glyph, so the space, a third of the
// widest glyph, keeps its width.
std::vector<FontGlyph> SimpSloGlyphs(const std::vector<HersheyGlyph>& roman, const std::map<int, FontGlyph>& escapes);

// The "TS" font: the escape symbols, and at every other code SIMP_SLO's
// glyph, so that '_' before any other character draws that character.
std::vector<FontGlyph> TsGlyphs(const std::map<int, FontGlyph>& escapes, const std::vector<FontGlyph>& simpSlo);

}  // namespace strokefonts

#pragma once
// The punctuation and symbols of CP1250 beyond ASCII, at their CP1250
// codes: from the Roman font's glyphs where they serve (the quotes from its
// apostrophes, the ellipsis from its full stop), the escape font's special
// symbols where the text markup has one (°, ±, µ), and strokes of our own
// for the rest; and what stands in for a character without a glyph.

#include <map>
#include <vector>

#include "font_units.h"
#include "hershey_glyphs.h"

namespace strokefonts {

// escapes: the escape font's glyphs by the code of their escape letter.
std::vector<FontGlyph> Cp1250Symbols(const std::vector<HersheyGlyph>& roman, const std::map<int, FontGlyph>& escapes);

// Whether CP1250 shows the code as a visible character: not the controls,
// the space, the no-break space or the five codes CP1250 leaves unassigned.
bool IsPrintableCp1250(int code);

// An open box as high as a capital, drawn for a character the font lacks.
FontGlyph Replacement(int code);

// The no-break space: no strokes, as wide as the space.
FontGlyph NoBreakSpace(int spaceWidth);

}  // namespace strokefonts

#pragma once
// The letters of CP1250 beyond ASCII, at their CP1250 codes: each accented
// letter is its base letter from the Roman font with its accent composed
// on (an i loses its dot first); Ł, ł, Đ and đ are their letters with a
// bar, and ß is drawn from strokes of our own.

#include <vector>

#include "font_units.h"
#include "hershey_glyphs.h"

namespace strokefonts {

std::vector<FontGlyph> Cp1250Letters(const std::vector<HersheyGlyph>& roman);

}  // namespace strokefonts

#pragma once
// Writing a ".DAT" stroke font: a 16-byte header, then one record per glyph
// on a 16-byte boundary (code, command count, length in 16-byte units, then
// the commands as letter, x, y), then a record with code 0.

#include <string>
#include <vector>

#include "font_units.h"

namespace strokefonts {

// Each stroke becomes 'm' and 'd' commands, a single point an 'o'; a glyph
// without strokes but with an advance becomes two 'm' commands. Throws
// std::runtime_error for a glyph without strokes, with more commands than a
// record can count, or with a coordinate outside the byte range (a line-to
// x above kMaxDrawX included).
void WriteDatFont(const std::string& path, const std::vector<FontGlyph>& glyphs);

}  // namespace strokefonts

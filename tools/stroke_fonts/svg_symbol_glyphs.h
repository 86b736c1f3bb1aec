#pragma once
// Writing "svgsfon.xss": the SVG glyphs of special symbols, which the
// SVG export inserts into every SVG font it writes. Each symbol letter's TS
// glyph becomes a glyph element under the Unicode character the symbol
// stands for, its y measured from the baseline as SVG fonts measure it.

#include <string>
#include <vector>

#include "font_units.h"

namespace strokefonts {

// Throws std::runtime_error when the file cannot be written.
void WriteSvgSymbolGlyphs(const std::string& path, const std::vector<FontGlyph>& tsGlyphs);

}  // namespace strokefonts

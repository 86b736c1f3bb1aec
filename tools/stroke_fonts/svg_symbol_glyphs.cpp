/*
 * Writes one SVG glyph element for each TS glyph whose code has an escape code point. Each stroke
 * becomes an M followed by L points, with y measured from the baseline.
 */
#include "svg_symbol_glyphs.h"

#include <fstream>
#include <stdexcept>

#include "annotation/text/escape_code_points.h"

namespace strokefonts {

void WriteSvgSymbolGlyphs(const std::string& path, const std::vector<FontGlyph>& tsGlyphs) {
  std::ofstream out(path, std::ios::binary);
  for (const FontGlyph& glyph : tsGlyphs) {
    // Codes outside 1..255 get 0 and are skipped.
    const char32_t unicode = glyph.code > 0 && glyph.code < 256 ? EscapeCodePoint(static_cast<unsigned char>(glyph.code)) : 0;
    // '_' stands for itself: the font's own glyph serves.
    if (unicode == 0 || unicode == '_') continue;
    out << "    <glyph unicode='&#" << static_cast<unsigned long>(unicode) << ";' d='";
    for (const Stroke& stroke : glyph.strokes) {
      for (size_t i = 0; i < stroke.size(); ++i) out << (i == 0 ? 'M' : 'L') << stroke[i].x << ' ' << stroke[i].y - kBaseline << ' ';
      // A single-point stroke gets a zero-length segment so the dot has something to draw.
      if (stroke.size() == 1) out << 'L' << stroke[0].x << ' ' << stroke[0].y - kBaseline << ' ';
    }
    out << "'/>\n";
  }
  if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace strokefonts

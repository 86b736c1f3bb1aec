// vexa_stroke_fonts HERSHEY_FOLDER OUTPUT_FOLDER [SVG_GLYPHS_FILE]
// Writes the program's stroke fonts SIMP_SLO.DAT and TS.DAT into
// OUTPUT_FOLDER from the Hershey fonts of Debian's hershey-fonts-data
// (futural.jhf and greek.jhf in HERSHEY_FOLDER), and, when named, the SVG
// glyphs of special symbols (svgsfon.xss) from the same TS glyphs.

#include <cstdio>
#include <exception>
#include <string>

#include "composed_glyphs.h"
#include "dat_writer.h"
#include "hershey_glyphs.h"
#include "svg_symbol_glyphs.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: vexa_stroke_fonts HERSHEY_FOLDER OUTPUT_FOLDER [SVG_GLYPHS_FILE]\n");
    return 2;
  }
  const std::string hershey = argv[1];
  const std::string output = argv[2];
  try {
    const auto roman = strokefonts::ReadHersheyFont(hershey + "/futural.jhf");
    const auto greek = strokefonts::ReadHersheyFont(hershey + "/greek.jhf");
    const auto escapes = strokefonts::EscapeGlyphs(roman, greek);
    const auto simpSlo = strokefonts::SimpSloGlyphs(roman, escapes);
    strokefonts::WriteDatFont(output + "/SIMP_SLO.DAT", simpSlo);
    const auto ts = strokefonts::TsGlyphs(escapes, simpSlo);
    strokefonts::WriteDatFont(output + "/TS.DAT", ts);
    if (argc == 4) strokefonts::WriteSvgSymbolGlyphs(argv[3], ts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexa_stroke_fonts: %s\n", e.what());
    return 1;
  }
  return 0;
}

// vexa_glyphs OUTPUT_FOLDER
// Draws every picture of the language module into OUTPUT_FOLDER: the tool
// glyphs as tool_<id>.bmp and the pictures under their own names.

#include "glyph_catalogue.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vexa_glyphs OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  try {
    for (const glyphs::ToolGlyph& glyph : glyphs::ToolGlyphs()) {
      glyphs::Canvas canvas(glyphs::kToolGlyphSize, glyphs::kToolGlyphSize, glyphs::ToQColor(glyphs::ink::Face));
      glyph.draw(canvas);
      glyphs::WriteFile(folder + "/tool_" + std::to_string(glyph.id) + ".bmp",
                        glyphs::Bitmap4(canvas.Image(), glyphs::StandardPalette()));
    }
    for (const glyphs::Picture& picture : glyphs::Pictures())
      glyphs::WriteFile(folder + "/" + picture.file, picture.make());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexa_glyphs: %s\n", e.what());
    return 1;
  }
  return 0;
}

#pragma once
// What the glyph tool draws: the tool glyphs by resource id, and the larger
// pictures (start-up pictures, icons, cursor) by file.

#include "canvas.h"
#include "dib_writer.h"

#include <functional>
#include <string>
#include <vector>

namespace glyphs {

constexpr int kToolGlyphSize = 24;

struct ToolGlyph {
  int id;  // the command, snap-mode or button id the bitmap is named by
  std::function<void(Canvas&)> draw;
};

// Every tool glyph, in id order.
const std::vector<ToolGlyph>& ToolGlyphs();

struct Picture {
  std::string file;  // the name the resource script uses
  std::function<Bytes()> make;
};

std::vector<Picture> Pictures();

// Shared motifs, so that the program's pictures look alike.
void ProgramMark(Canvas& c, QRectF box);
void Sheet(Canvas& c, QRectF box);

}  // namespace glyphs

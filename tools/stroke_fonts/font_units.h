#pragma once
// Glyphs in the units of the program's ".DAT" stroke fonts, and the choice
// of how Hershey glyphs map into them.
//
// Font units are unsigned bytes with y upwards; 200 units are one text
// height. Hershey glyphs put the capital top at -12, the baseline at 9 and
// the descender bottom at 16 (y down). We make capitals three quarters of
// the text height: 21 Hershey units become 150 font units, the baseline
// lies at 50 and the descender bottom at 0, the capital top at 200; accents
// above capitals reach up to 255. A text's reference point is the bottom of
// its descenders, so the baseline of a vector text lies a quarter of the
// text height above the reference point (along the text's up direction).
// Horizontally a glyph starts at its left bearing, with the same scale.

#include <vector>

#include "hershey_glyphs.h"

namespace strokefonts {

inline constexpr double kScale = 150.0 / 21.0;  // font units per Hershey unit
inline constexpr int kBaseline = 50;
inline constexpr int kCapitalTop = 200;
inline constexpr int kXHeight = 150;  // top of the lower-case letters
inline constexpr int kMaxDrawX = 200;  // the x of a line-to point; a larger byte reads as a code

struct FontPoint {
  int x = 0;
  int y = 0;
};
using Stroke = std::vector<FontPoint>;

struct FontGlyph {
  int code = 0;
  std::vector<Stroke> strokes;
  // A glyph without strokes only moves the pen this far (a space).
  int advance = 0;

  int MinX() const;
  int MaxX() const;
  int MinY() const;
  int MaxY() const;
  // Appends strokes given relative to (dx, dy).
  void Add(const std::vector<Stroke>& more, int dx = 0, int dy = 0);
};

// The Hershey glyph in font units, under the given code.
FontGlyph FromHershey(const HersheyGlyph& glyph, int code);

// The glyph's strokes under another code, moved by (dx, dy).
FontGlyph Moved(const FontGlyph& glyph, int code, int dx, int dy);

// The glyph's strokes under another code, scaled by factor about the start
// of its baseline (0, kBaseline), then moved by (dx, dy).
FontGlyph Scaled(const FontGlyph& glyph, int code, double factor, int dx, int dy);

// A closed circle of the given number of segments.
Stroke CircleStroke(double cx, double cy, double r, int segments);

}  // namespace strokefonts

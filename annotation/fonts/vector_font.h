#pragma once
// A single-stroke vector font from a ".DAT" file: 256 glyphs, each a run of
// stroke code in one buffer with its width and smallest x in font units
// (200 units are one text height vertically and one character width
// horizontally).
//
// Stroke code of a glyph: 250 x y moves to a point, 252 x y sets a dot,
// a bare x y draws a line to the point (x at most 200, so it cannot be taken
// for a code), 253 ends the glyph.
//
// Loading never throws: a missing, unreadable, oversized or malformed file
// gives an empty font, in which every text draws nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/list.h"
#include "model/vexa_string.h"

class VectorFont : public Vexa::ListNode<VectorFont> {
 public:
  static constexpr unsigned char MoveTo = 250;
  static constexpr unsigned char LineTo = 251;
  static constexpr unsigned char Dot = 252;
  static constexpr unsigned char GlyphEnd = 253;
  static constexpr unsigned char MaxLineToX = 200;
  // Font files are a few kilobytes; a larger one is not a font.
  static constexpr size_t MaxFileSize = 4 * 1024 * 1024;

  struct Glyph {
    int32_t strokes = -1;  // offset of the stroke code; -1: no glyph
    unsigned char width = 0;  // largest x minus smallest x
    unsigned char minX = 0;   // smallest x
    unsigned char minY = 0;   // smallest y
    unsigned char maxY = 0;   // largest y
    bool draws = false;       // has a line or a dot, not only moves
    // Its strokes that draw a line, and its dots: the end pixels a pen
    // that does not copy draws (font_list_element.h).
    unsigned char ends = 0;
    // Where its last move or line leaves the pen, when it has one (a dot
    // leaves the pen where it was).
    bool moves = false;
    unsigned char lastX = 0, lastY = 0;
  };

  // Loads the font file named by fontName from the stroke-font folder
  // (FontFolder); a font that is not there is taken from the fonts that
  // come with the program (ProgramFontFolder). The buffer is rewritten
  // with the name's base name (no folder, no extension), which is never
  // longer; name keeps the name as given.
  explicit VectorFont(char* fontName);
  // The font from the bytes of a font file; the name is kept as given.
  VectorFont(const char* fontName, std::span<const unsigned char> file);
  VectorFont(const VectorFont&) = delete;
  VectorFont& operator=(const VectorFont&) = delete;

  const Vexa::String& Key() const { return name; }

  // spaceWidth for the space, else the glyph's width (0 without a glyph).
  unsigned char CharWidth(unsigned char code) const;
  const Glyph& GetGlyph(unsigned char code) const { return glyphs_[code]; }
  // The stroke code from the glyph's start to the end of the buffer (empty
  // without a glyph): walkers stop at its end whatever they find.
  std::span<const unsigned char> GlyphStrokes(unsigned char code) const;
  bool IsEmpty() const { return strokes_.empty(); }
  unsigned char SpaceWidth() const { return spaceWidth_; }

  // The folder prefix of font files: [Files] DATFonts, or the folder
  // "fonts" beside the program when that is empty; it ends in a separator.
  static Vexa::String FontFolder();
  // The folder "fonts" beside the program, ending in a separator.
  static Vexa::String ProgramFontFolder();

  Vexa::String name;

 private:
  // Builds the glyphs from a whole file; false (and nothing built) when the
  // file breaks the format.
  bool Build(std::span<const unsigned char> file);

  std::array<Glyph, 256> glyphs_{};
  std::vector<unsigned char> strokes_;
  unsigned char spaceWidth_ = 0;
};

// Walks one glyph's stroke code, never beyond its buffer.
class StrokeWalker {
 public:
  struct Step {
    unsigned char code;  // VectorFont::MoveTo, LineTo or Dot
    unsigned char x;
    unsigned char y;
  };

  explicit StrokeWalker(std::span<const unsigned char> strokes) : strokes_(strokes) {}
  // The next point; false at the glyph's end. Inline: every glyph drawn
  // walks its strokes.
  bool Next(Step& step) {
    if (position_ < strokes_.size() && strokes_[position_] > VectorFont::MaxLineToX) {
      code_ = strokes_[position_++];
      if (code_ != VectorFont::MoveTo && code_ != VectorFont::Dot) return false;
    }
    if (position_ + 2 > strokes_.size()) return false;
    step = {code_, strokes_[position_], strokes_[position_ + 1]};
    position_ += 2;
    code_ = VectorFont::LineTo;
    return true;
  }

 private:
  std::span<const unsigned char> strokes_;
  size_t position_ = 0;
  unsigned char code_ = VectorFont::MoveTo;
};

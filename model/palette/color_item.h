#pragma once
// One entry of a drawing's colour palette: a colour and its name.

#include "model/vexa_string.h"
#include "platform/owl/color.h"

namespace owl {
class TDC;
class TRect;
}  // namespace owl

class ColorItem {
 public:
  ColorItem() = default;
  // The entry keeps its own copy of name.
  ColorItem(owl::TColor color, const char* name) : Color(color), Name(name) {}

  // Draws the entry into a cell of a list or a property row: a swatch of
  // the colour framed in black at the cell's left, 24 pixels wide and one
  // pixel inside the cell. The cell's left then moves past the swatch, the
  // context's text and background colours become the given ones, and the
  // name is written right of the swatch on the background colour, clipped
  // to the cell.
  void Draw(owl::TDC& dc, owl::TRect& cell, owl::TColor textColor, owl::TColor backColor) const;
  // How wide a cell Draw needs to show the whole entry in the context's font.
  int Width(const owl::TDC& dc) const;

  owl::TColor Color;
  Vexa::String Name;
};

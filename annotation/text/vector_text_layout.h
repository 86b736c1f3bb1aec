#pragma once
// Layout of a text in a vector stroke font: lines (or, for vertical texts,
// columns) of glyphs at fixed or proportional pitch, their decorations and
// the frame around them, and the text's corner points.

#include <string_view>

#include "annotation/fonts/font_list_element.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_markup.h"
#include "platform/owl/color.h"

class DrawEnv;
class DrawingView;
class DirectCanvas;
class VirtCoordSystem;

// The measures of a vector text's layout, shared by drawing, measuring and
// the exports: pitch, line widths and alignment offsets in millimetres.
class VectorTextMeasure {
 public:
  explicit VectorTextMeasure(const DText& text);

  // The font a character is drawn in: the escape font for special symbols.
  const FontListElement* Element(TextChar c) const { return c.escaped ? escape_ : text_.fontElement; }
  // The step from a character to the next.
  double Advance(TextChar c) const;
  // The measured width of a line.
  double LineWidth(std::string_view line) const;
  // The start offset of a line (horizontal) or column (vertical) of the
  // width; alignment 3 lays out as centre.
  double AlignmentOffset(double width, bool vertical) const;

  const DText& text_;
  const FontListElement* escape_;
  double h_, cw_, sp_, k_;
};

struct VectorTextResult {
  TextCorners frame;  // bottom-left, bottom-right, top-left, top-right
};

// Draws the glyphs and decorations of a vector text with the pen selected in
// env's device context, the end pixels in color; returns the frame that
// decoration 3 and the XOR preview draw.
VectorTextResult DrawVectorText(const DText& text, DrawEnv& env, owl::TColor color);
// The same pixels of the glyphs and decorations straight into the canvas
// with its pen, the text mapped by cs and then by the view onto the device
// (as env's system and view map it), its glyphs lying as said; the same
// frame.
VectorTextResult DrawVectorText(const DText& text, const DrawingView& view, const VirtCoordSystem& cs,
                                FontListElement::Lying lying, DirectCanvas& canvas);

// What the corners of a vector text take from its layout.
VectorTextExtent VectorTextExtentOf(const DText& text);

// The corner points of a vector text: the box of its lines; for vertical
// texts the frame of their columns; the reference point four times for an
// empty text. The same from its extent, at its reference point, its angle
// given by its cosine and sine.
TextCorners VectorTextCorners(const DText& text);
TextCorners VectorTextCorners(const DText& text, const VectorTextExtent& extent, double cos, double sin);

// Where DrawVectorText draws, in the text's frame: every glyph's strokes and
// dots, the decorations and the frame; an empty box for an empty text.
TextInk VectorTextInk(const DText& text);

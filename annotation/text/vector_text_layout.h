#pragma once
// Layout of a text in a vector stroke font: lines (or, for vertical texts,
// columns) of glyphs at fixed or proportional pitch, their decorations and
// the frame around them, and the text's corner points.

#include "annotation/text/d_text.h"
#include "platform/owl/color.h"

class DrawEnv;

struct VectorTextResult {
  TextCorners frame;  // bottom-left, bottom-right, top-left, top-right
};

// Draws the glyphs and decorations of a vector text with the pen selected in
// env's device context, the end pixels in color; returns the frame that
// decoration 3 and the XOR preview draw.
VectorTextResult DrawVectorText(const DText& text, DrawEnv& env, owl::TColor color);

// The corner points of a vector text: the box of its lines; for vertical
// texts the frame of their columns; the reference point four times for an
// empty text.
TextCorners VectorTextCorners(const DText& text);

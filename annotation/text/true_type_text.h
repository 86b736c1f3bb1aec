#pragma once
// Texts in TrueType fonts: laid out character by character with the
// fonts' own metrics, so that the program controls pitch, alignment and box
// itself, and written one character at a time, through a device context or
// straight into a drawing pass's raster. Fonts and their measures are kept
// from text to text, for passes on any thread.

#include <functional>
#include <span>
#include <string_view>

#include "annotation/text/d_text.h"
#include "platform/owl/color.h"

class DirectCanvas;
class DrawEnv;
class DrawingView;
class VirtCoordSystem;

// Draws the text into env's device context with the pen selected there and
// the text colour color; returns its frame (bottom-left, bottom-right,
// top-left, top-right). Under R2_NOT only the frame is computed.
TextCorners DrawTrueTypeText(const DText& text, DrawEnv& env, owl::TColor color);
// The same pixels straight into canvas, its pen drawing the lines, the text
// mapped by cs and then by the view onto the device (as env's system and
// view map it); the same frame.
TextCorners DrawTrueTypeText(const DText& text, const DrawingView& view, const VirtCoordSystem& cs,
                             DirectCanvas& canvas, owl::TColor color);

// The corner points of the text, measured as on the screen at one pixel
// per millimetre.
TextCorners TrueTypeTextCorners(const DText& text);

// Where the text's glyphs can be placed at any scale, and the lines it
// draws where they are too small for a font, in the text's frame
// (TextInk).
TextFrameBox TrueTypeTextPlaces(const DText& text);
// How far its glyphs reach beyond their places, in millimetres: fonts keep
// their size under any coordinate system. A few pixels more at the smallest
// sizes, which fonts do not go below.
double TrueTypeGlyphReach(const DText& text);
// The lines a text draws at scale (pixels per millimetre) where its glyphs
// would be too small for a font, in its frame: true, and the box of those
// lines, empty when it has none; false when it draws glyphs at that scale.
bool TrueTypeLinesInPlaceOfGlyphs(const DText& text, double scale, TextFrameBox& lines);

// The screen's font of a TrueType text, in drawing units: its em, the
// descent of its cells below the baseline, and how much its glyphs are
// widened (above 1) or narrowed to the text's character width.
struct TrueTypeFontMeasures {
  double em = 0;
  double descent = 0;
  double stretch = 1;
};
// Where the screen puts each line's characters: called per laid-out line
// with the line and, for each shown character, the point its glyph is drawn
// from (the start of its advance at the bottom of its cell), in drawing
// units.
using TrueTypePlaces =
    std::function<void(std::string_view line, std::span<const VPt> pens, const TrueTypeFontMeasures& font)>;
// Lays the text out at scale pixels per millimetre; lines too small for a
// font at that scale are not reported.
void PlaceTrueTypeText(const DText& text, double scale, const TrueTypePlaces& places);

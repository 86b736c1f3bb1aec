#pragma once
// A vector font with its italic slant: what a text refers to. Two further
// parameters belong to the text styles of zorbo drawings; the text code
// does not read them.

#include <cstdint>

#include "model/angle.h"
#include "model/list.h"
#include "model/vexa_string.h"
#include "platform/owl/color.h"

class DrawEnv;
class DirectCanvas;
class DrawingView;
class VectorFont;
class VirtCoordSystem;
class VPt;

class FontListElement : public Vexa::ListNode<FontListElement> {
 public:
  // The slant every element gets that the program makes itself.
  static constexpr double DefaultSlant = 75.0;

  // font is not owned; slant in degrees.
  FontListElement(VectorFont* font, double slant, double styleWidth, double styleSlant);

  // The font's name: the key of VexaFontList.
  const Vexa::String& Key() const;

  // Draws one glyph with the pen selected in env's device context; the end
  // pixel of each line and each dot is set in color. textSystem maps the
  // text's local frame (glyph origin, height, character width in drawing
  // units) into the drawing; env maps on to the device. Fixed pitch draws
  // the glyph from its font x; proportional pitch from its smallest x.
  void DrawGlyph(DrawEnv& env, const VirtCoordSystem& textSystem, unsigned char code, const VPt& origin,
                 double height, double charWidth, bool italic, bool proportional, owl::TColor color) const;
  // Where the glyphs of a text lie against the pixels a canvas draws.
  enum class Lying : uint8_t { WithinThePixels, Anywhere };
  // The same pixels straight into the canvas with its pen, the drawing
  // mapped by cs and then by the view onto the device (as env's system
  // and view map it). A glyph that falls on one pixel with a thin pen
  // costs what that pixel costs, one that may lie anywhere and lies beyond
  // the canvas's pixels nothing.
  void DrawGlyph(const DrawingView& view, const VirtCoordSystem& cs, const VirtCoordSystem& textSystem,
                 unsigned char code, const VPt& origin, double height, double charWidth, bool italic,
                 bool proportional, Lying lying, DirectCanvas& canvas) const;

  Angle slant;
  double styleWidth = 0.0;  // zorbo text-style parameters
  double styleSlant = 0.0;
  VectorFont* font = nullptr;
};

#pragma once
// What a drawing object needs to draw itself: the device context, the
// coordinate system from object to world coordinates, the view, the palette
// that turns colour indices into colours, an override colour that replaces
// every colour while it is on, and a budget of colour requests after which
// drawing stops.
//
// Objects draw with this sequence: every point through the coordinate
// system and then DrawingView::WorldToScreen; the colour as
// GetColor(MapColor(index)), one request per object; the pen width in
// device units as MapWidth(width in millimetres) times the view's scale,
// truncated.

#include <cstdint>

#include "model/view/pen_cache.h"
#include "platform/owl/color.h"

class ColorPalette;
class DrawingView;
class VirtCoordSystem;

namespace owl {
class TDC;
}

// What the drawing is for. Only the hatch looks at it, and only
// PictureSolidHatches changes what it draws.
enum class DrawMode : uint8_t {
  Normal = 0,               // screen, bitmaps, printing, previews
  Printing = 1,             // drawn as Normal
  PictureSolidHatches = 3,  // picture export: hatches draw their solid fills only
  Picture = 4,              // picture export of everything
};

class DrawEnv {
 public:
  // The override as a whole, to be saved and put back.
  struct ColorOverride {
    bool on = false;
    owl::TColor color;
    bool operator==(const ColorOverride&) const = default;
  };

  // Draws into dc on the view's palette, without override and without a
  // budget. Text and hatch gaps are drawn transparently: the background
  // mode of dc becomes TRANSPARENT.
  DrawEnv(DrawingView* view, owl::TDC* dc, VirtCoordSystem* coordSystem, DrawMode mode);
  // As above, with every colour replaced by color from the start.
  DrawEnv(DrawingView* view, owl::TDC* dc, VirtCoordSystem* coordSystem, owl::TColor color);
  // For computations that need a view and a coordinate system but draw
  // nothing: no device context, no palette.
  DrawEnv(DrawingView* view, VirtCoordSystem* coordSystem);
  // The environment of pass for one band of it drawn on bandDc (a band of
  // pass's context): everything the same, but pens of its own.
  DrawEnv(const DrawEnv& pass, owl::TDC& bandDc);
  DrawEnv(const DrawEnv&) = delete;
  DrawEnv& operator=(const DrawEnv&) = delete;
  virtual ~DrawEnv();

  // The colour index an object's index is drawn with.
  virtual int16_t MapColor(int16_t index) const { return index; }
  // The width (millimetres) an object's width is drawn with.
  virtual double MapWidth(double width) const { return width; }

  // Counts one request against a positive budget; then the override colour
  // when it is on, else the palette's colour. Indices come from files: one
  // outside the palette (or without a palette) gives the view's plain
  // colour.
  owl::TColor GetColor(int16_t index);

  bool HasColorOverride() const { return override_.on; }

  // Turns the override on with color; returns the override it replaced.
  ColorOverride SetColorOverride(owl::TColor color);
  // Puts a saved override back; returns the one it replaced.
  ColorOverride RestoreColorOverride(const ColorOverride& saved);

  bool DrawLimitReached() const { return budget == 0; }

  // A mark the screen draws a number of pixels large (the cross of a
  // reference point, the dot of a node), in the device's pixels: a
  // printer's are several times finer, and a mark printed in as many of
  // them would be a speck. Elsewhere the number itself.
  int ScreenPixels(int pixels) const;

  // The pens of this pass, shared with the environments of its parts.
  PenCache& Pens() const { return *pens_; }

  DrawMode mode = DrawMode::Normal;
  DrawingView* view = nullptr;
  owl::TDC* dc = nullptr;  // null: draw nothing
  VirtCoordSystem* coordSystem = nullptr;
  ColorPalette* palette = nullptr;
  int32_t budget = -1;  // colour requests left; -1 = no limit

 protected:
  // The fields of an enclosing environment, override and budget included,
  // with another coordinate system: for drawing a part of an object.
  DrawEnv(const DrawEnv& enclosing, VirtCoordSystem* system);

 private:
  ColorOverride override_;
  PenCache ownPens_;
  PenCache* pens_ = &ownPens_;
};

#pragma once
// The state of a view on a drawing: the shown block, the page filter, the
// mapping between the world rectangle (millimetres) and the window's device
// rectangle, and the supervisor through which object methods are called
// for the view. The drawing windows derive from it; printing, exports and
// previews build their own.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/bounding_box.h"
#include "model/defaults/defaults_records.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"
#include "platform/owl/color.h"
#include "platform/owl/geometry.h"

class ColorPalette;
class Drawing;
class EObject;
class Group;
class ObjectSupervisor;
class XBlock;

namespace owl {
class TBitmap;
}

class DrawingView {
 public:
  // With a block, the world rectangle starts as the block's stored extent
  // (the sheet), whatever its members cover.
  explicit DrawingView(XBlock* shownBlock = nullptr);
  DrawingView(const DrawingView&) = delete;
  DrawingView& operator=(const DrawingView&) = delete;
  virtual ~DrawingView();

  // Null until a document view sets it; a view without one answers every
  // CallMethod with -1.
  virtual ObjectSupervisor* GetSupervisor();
  void SetSupervisor(ObjectSupervisor* supervisor) { supervisor_ = supervisor; }

  // Shows box in the window: the box is fitted into the window rectangle,
  // keeping its aspect ratio and anchored at the bottom-left corner; the
  // window rectangle's right and bottom edges shrink to the fitted size.
  // A box or window without width or height only becomes the world
  // rectangle, and the zoom stays invalid.
  virtual void ZoomTo(const BoundingBox& box);

  // The window's picture of the drawing, kept to repaint from; views that
  // keep none answer null.
  virtual owl::TBitmap* GetBackBitmap() { return nullptr; }

  // World point to device point: the device offset from the origin plus
  // half a unit in the direction device y grows for the world's y,
  // truncated towards zero. With y up the world's minimum lies on the row
  // above the origin (the origin is a bottom edge), and a top edge exactly
  // at the window's top on row 0. Device coordinates stay within
  // +-DeviceLimit.
  // Inline: drawing passes map every point of a drawing.
  owl::TPoint WorldToScreen(const VPt& p) const {
    const double dx = (p.x - world.min.x) * scale;
    const double dy = (p.y - world.min.y) * scale;
    return owl::TPoint(ToDeviceUnits(origin.x + dx + 0.5),
                       yDown ? ToDeviceUnits(origin.y + dy + 0.5) : ToDeviceUnits(origin.y - dy - 0.5));
  }
  // The device row of world y before WorldToScreen truncates it: the row
  // it gives lies within 1.5 of this (or at the limit).
  double RowOf(double y) const {
    const double dy = (y - world.min.y) * scale;
    return yDown ? origin.y + dy : origin.y - dy;
  }
  // Device point to world point, the inverse: the world point of a pixel
  // at or right of and below the origin's left and top maps back to that
  // pixel, at every scale and offset.
  VPt ScreenToWorld(const owl::TPoint& point) const;

  // The colour in which a drawing window draws its marked objects; null for
  // views that are no drawing window, which draw them in their own colours.
  virtual const owl::TColor* SelectionColor() const { return nullptr; }

  // The colour of an index outside the palette (a drawing without palette
  // entries, or a file's stray index): black here; windows answer a colour
  // that shows on their background.
  virtual owl::TColor PlainColor() const { return owl::TColor::Black; }

  // The defaults records the view's window hands out (UM_GETDEFAULTS); the
  // drawing windows answer their document's, other views none.
  virtual Info::DefaultsRecords Defaults() { return {}; }

  // The drawing of the shown block; null when none is shown.
  Drawing* GetDrawing() const;

  // Runs the object's method through GetSupervisor(); -1 when there is
  // none or the object's class has no such method.
  int CallMethod(int32_t id, EObject* object, void* param);

  // The palette of the drawing shown, unless another one was set (a view
  // that draws a loose block, as tests and previews do).
  ColorPalette* GetPalette() const;
  void SetPalette(ColorPalette* palette) { palette_ = palette; }

  // GDI keeps logical coordinates in 28-bit fixed point and does not draw
  // reliably beyond +-2^27; inside that range drawing code can also add pen
  // widths to coordinates and take the difference of two without leaving
  // 32 bits. A point mapped further out lies far off any window or page.
  static constexpr double DeviceLimit = 134217728.0;  // 2^27
  // Truncates towards zero into a device coordinate within the limit; a
  // value that is not a number (from a damaged drawing) becomes 0.
  static LONG ToDeviceUnits(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<LONG>(std::clamp(value, -DeviceLimit, DeviceLimit));
  }

  int zoomValid = 0;             // 1 after a ZoomTo that fitted the box
  Group* pageFilter = nullptr;   // when set, only its members are drawn
  XBlock* shownBlock = nullptr;  // the drawing is reached through it
  VirtCoordSystem coordSystem;
  owl::TRect windowRect;                 // device units
  owl::TPoint origin;                    // device point of the world rectangle's minimum corner
  BoundingBox world;                     // millimetres
  double scale = 1.0;                    // device units per millimetre
  bool yDown = false;                    // false: device y grows upwards from the origin
  bool displaySwitch[2] = {true, true};  // the drawing windows' own use
  // Set when the picture must be rendered again, and when the window's
  // back bitmap must also get the window's size; painting clears them.
  bool reRender = false;
  bool resize = false;

 private:
  ObjectSupervisor* supervisor_ = nullptr;
  ColorPalette* palette_ = nullptr;
};

// The defaults of a view, none without one.
inline Info::DefaultsRecords DefaultsOf(DrawingView* view) { return view ? view->Defaults() : Info::DefaultsRecords{}; }

#pragma once
// The pen with which drawing objects draw their lines: the width comes from
// millimetres through the environment's width mapping and the view's
// scale, the style is the object's line-type byte (a pen style: 0 solid,
// 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot). The pen is selected
// into the environment's device context for the pen's lifetime; the pen
// that was selected before is put back afterwards, so that an object drawn
// inside another object's drawing leaves that object's pen alone. Pens
// come from the environment's pen cache, so a pass over many objects of one
// look makes no pen per object.

#include "platform/owl/color.h"
#include "platform/owl/geometry.h"
#include "platform/win/windef.h"

class DrawEnv;
class PenCache;

namespace owl {
class TDC;
}

// Line drawing leaves a line's last pixel out: for a one-pixel line it is
// set in color. Under any other raster operation than copying it is drawn as
// a line of one pixel, so that the operation applies to it as to the rest
// (an inverted preview drawn twice leaves no dot). Either way the pen stays
// where it was.
void DrawLineEnd(owl::TDC& dc, const owl::TPoint& end, owl::TColor color);

class LinePen {
 public:
  // The environment must have a device context.
  LinePen(const DrawEnv& env, double width, char lineType, owl::TColor color);
  LinePen(const LinePen&) = delete;
  LinePen& operator=(const LinePen&) = delete;
  ~LinePen();

  // Device units of a line width in millimetres: MapWidth(width) times the
  // view's scale, truncated. 0 is the thinnest pen, one pixel. A width that
  // is negative or not a number gives 0, one beyond the device's reach is
  // cut to it.
  static int DeviceWidth(const DrawEnv& env, double width);

  // Line drawing leaves the last point out: it is set in color. Under any
  // other raster operation than copying it is drawn with the pen itself, so
  // that the operation applies to it as to the rest (an inverted preview
  // drawn twice leaves no dot); wide pens cover their ends already.
  void DrawEndPixel(const owl::TPoint& end, owl::TColor color) const;

 private:
  int width_;
  PenCache& pens_;
  HPEN pen_;
  bool ownPen_ = false;  // made here, as every kept pen was in use
  HDC output_;
  HDC attribute_;
  HGDIOBJ previous_ = nullptr;
  HGDIOBJ previousAttribute_ = nullptr;
};

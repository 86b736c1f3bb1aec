#pragma once
// Where an object that a drawing pass meets draws straight into the
// pixels (DObject::DrawDirect): the pass's raster, with the strokes and
// dots of a solid pen of one pixel, the pixels of selecting such a pen and
// calling MoveToEx, LineTo and SetPixel on the context without the cost of
// those calls. Whatever else the object draws it draws through Raster().

#include "platform/owl/color.h"
#include "platform/owl/geometry.h"
#include "platform/win/direct_raster.h"
#include "platform/win/wingdi.h"

class DirectCanvas {
 public:
  explicit DirectCanvas(DirectRaster& raster) : raster_(raster) {}
  DirectCanvas(const DirectCanvas&) = delete;
  DirectCanvas& operator=(const DirectCanvas&) = delete;

  // The raster drawn into: its raster operation, clip and pens.
  DirectRaster& Raster() const { return raster_; }

  // The colour of the pen and the dots that follow.
  void Use(owl::TColor color) {
    if (made_ && color == color_) return;
    pen_ = raster_.MakePen(PS_SOLID, 0, color);
    color_ = color;
    made_ = true;
  }
  // MoveToEx: the pen moved to p, drawing nothing (a line of no length).
  void MoveTo(const owl::TPoint& p) {
    raster_.Line(p, p, pen_);
    at_ = p;
  }
  // LineTo: a line from the pen's place to p, its last pixel left out; the
  // pen moves to p.
  void LineTo(const owl::TPoint& p) {
    raster_.Line(at_, p, pen_);
    at_ = p;
  }
  // SetPixel at p in the pen's colour; the pen stays.
  void Pixel(const owl::TPoint& p) { raster_.Pixel(p, pen_); }

 private:
  DirectRaster& raster_;
  DirectRaster::Pen pen_;
  owl::TColor color_;
  bool made_ = false;
  owl::TPoint at_;
};

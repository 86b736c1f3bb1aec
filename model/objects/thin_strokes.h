#pragma once
// The strokes and dots of an object that draws with a solid pen of one
// pixel, drawn by a drawing pass straight into its raster while the
// context copies its pens (R2_COPYPEN): the pixels of selecting such a pen
// and calling MoveToEx, LineTo and SetPixel on the context, without the
// cost of those calls. An object offers this through DObject::DrawThin.

#include "platform/owl/color.h"
#include "platform/owl/geometry.h"
#include "platform/win/direct_raster.h"
#include "platform/win/wingdi.h"

class ThinStrokes {
 public:
  // raster copies its pens.
  explicit ThinStrokes(DirectRaster& raster) : raster_(raster) {}
  ThinStrokes(const ThinStrokes&) = delete;
  ThinStrokes& operator=(const ThinStrokes&) = delete;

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

#pragma once
// Where an object that a drawing pass meets draws straight into the
// pixels (DObject::DrawDirect): the pass's raster, with the strokes and
// dots of a solid pen, the pixels of selecting such a pen and calling
// MoveToEx, LineTo, SetPixel and Polyline on the context under its raster
// operation without the cost of those calls. Whatever else the object
// draws it draws through Raster().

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

  // The colour and the width (device units; 0 and 1 are one pixel) of
  // the pen and the dots that follow.
  void Use(owl::TColor color, int width = 0) {
    if (made_ && color == color_ && width == width_) return;
    pen_ = raster_.MakePen(PS_SOLID, width, color);
    color_ = color;
    width_ = width;
    made_ = true;
  }
  // MoveToEx: the pen moved to p, drawing nothing.
  void MoveTo(const owl::TPoint& p) {
    raster_.MoveTo(p);
    at_ = p;
  }
  // LineTo: a line from the pen's place to p, its last pixel left out; the
  // pen moves to p.
  void LineTo(const owl::TPoint& p) {
    raster_.Line(at_, p, pen_);
    at_ = p;
  }
  // LineTo to each of count points in turn (one at least), as many calls
  // of LineTo would draw them.
  void LineChain(const POINT* points, int count) {
    raster_.MoveTo(at_);
    raster_.LineChain(points, count, pen_);
    at_ = points[count - 1];
  }
  // SetPixel at p in the pen's colour; the pen stays.
  void Pixel(const owl::TPoint& p) { raster_.Pixel(p, pen_); }
  // The last pixel of a line, which LineTo leaves out, as drawing objects
  // set it (DrawLineEnd): copied in the pen's colour, or under another
  // raster operation drawn with the pen as a line of one pixel. The pen
  // stays.
  void LineEnd(const owl::TPoint& p) {
    if (raster_.CopiesPen()) {
      raster_.Pixel(p, pen_);
    } else {
      raster_.Dot(p, pen_);
    }
  }
  // Polyline through the points; the pen stays.
  void Polyline(const owl::TPoint* points, int count) { raster_.Polyline(points, count, pen_); }
  const DirectRaster::Pen& Pen() const { return pen_; }
  // Where the pen is: where MoveTo, LineTo or LineChain left it.
  const owl::TPoint& At() const { return at_; }

 private:
  DirectRaster& raster_;
  DirectRaster::Pen pen_;
  owl::TColor color_;
  int width_ = 0;
  bool made_ = false;
  owl::TPoint at_;
};

#pragma once
// Lines and pixels drawn straight into the pixels of a device context, for
// drawing passes over hundreds of thousands of objects: the pixels are
// those that selecting a pen and calling MoveToEx, LineTo and SetPixel on
// the context set, under its raster operation, without the cost of those
// calls through the handles.
//
// A raster takes the context's state as it stands when it is made. Whoever
// draws through the context in between, or changes its state, finishes
// the raster first and makes a new one afterwards.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win/gdi/pixel_buffer.h"
#include "platform/win/windef.h"

namespace gdi {
class Region;
}

class DirectRaster {
 public:
  // A pen as CreatePen makes it, with its colour under the raster
  // operation and as SetPixel sets it.
  struct Pen {
    gdi::Rop2Op op;
    uint32_t pixel = 0;
    int style = 0;
    int width = 0;
    uint64_t dashBits = 0;  // a cosmetic style's on pixels, phase 0 lowest
    int dashLength = 0;     // 0: solid
  };

  // Empty unless the context's surface lets drawing write straight into
  // its pixels (memory DCs' bitmaps, images and windows' screens; not
  // metafiles, printers or recorders) and the context clips to a rectangle
  // at most.
  static std::optional<DirectRaster> Of(HDC dc);

  Pen MakePen(int style, int width, COLORREF color) const;
  // Whether the context copies its pen onto the pixels (R2_COPYPEN).
  bool CopiesPen() const { return copies_; }

  // MoveToEx to from, then LineTo to, with the pen selected.
  void Line(POINT from, POINT to, const Pen& pen) {
    // A thin line of no length sets no pixel; drawings below a pixel are
    // full of them.
    if (from.x == to.x && from.y == to.y && pen.width <= 1) {
      position_ = to;
      dashPhase_ = 0;
      return;
    }
    Stroke(from, to, pen, 0);
  }
  // MoveToEx to p: the pen's pattern starts again there.
  void MoveTo(POINT p) {
    position_ = p;
    dashPhase_ = 0;
  }
  // LineTo to, from the current position, with the pen selected: the
  // pattern goes on where the last line left it, as along a chain.
  void LineTo(POINT to, const Pen& pen) { Stroke(position_, to, pen, dashPhase_); }
  // LineTo to each of count points in turn: every line's pixels but its
  // last, the pattern going on from line to line.
  void LineChain(const POINT* points, int count, const Pen& pen);
  // SetPixel in the pen's colour.
  void Pixel(POINT p, const Pen& pen) {
    const int64_t x = int64_t{p.x} + shift_.x, y = int64_t{p.y} + shift_.y;
    if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
    Row(static_cast<int>(y))[x] = pen.pixel;
    if (tracking_) Touch(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 1, static_cast<int>(y) + 1);
  }
  // The pixel at p drawn as a line of one pixel with the pen under the
  // raster operation, the current position kept: MoveToEx to p, LineTo
  // one pixel right, MoveToEx back.
  void Dot(POINT p, const Pen& pen);
  // Polyline through the points (two at least) with the pen: its pattern
  // starts at the first point, a pixel the path passes twice is drawn once,
  // and the current position stays.
  void Polyline(const POINT* points, int count, const Pen& pen);

  // TextOut of count characters of text in font at p, aligned to p as
  // align says (TA_), in color on a transparent background, with the
  // context's extra spacing between characters: copied under every raster
  // operation but R2_NOT, which inverts each pixel covered once. The font
  // is a layer font (CreateFont); any thread may draw with it.
  void Text(HFONT font, UINT align, POINT p, const char* text, int count, COLORREF color);
  // SetTextCharacterExtra and GetTextCharacterExtra on the context.
  int TextExtra() const { return textExtra_; }
  void SetTextExtra(int extra) { textExtra_ = extra; }
  // The context's raster operation (SetROP2).
  int Rop2() const { return rop2_; }

  // What the context draws with a clip region selected that clip (a
  // region in device units, as clip regions are) cuts further, the current
  // position and dash phase left as they were (a context restored after
  // the drawing has them back). FillRgn of region (in logical units) with
  // a solid brush of color; MoveToEx and LineTo; SetPixel; Dot.
  void FillRegion(HRGN region, COLORREF color);
  void LineWithin(POINT from, POINT to, const Pen& pen, HRGN clip) { Paint(from, to, pen, 0, RegionOf(clip)); }
  void PixelWithin(POINT p, const Pen& pen, HRGN clip);
  void DotWithin(POINT p, const Pen& pen, HRGN clip);

  // From now on draws only within band (device units), still answering
  // ClipBox as the context does: one band of a picture that several
  // rasters draw at once, each setting the pixels of the whole drawing
  // that lie in its band.
  void CutTo(const RECT& band) {
    clip_ = {std::max(clip_.left, band.left), std::max(clip_.top, band.top), std::min(clip_.right, band.right),
             std::min(clip_.bottom, band.bottom)};
    if (clip_.left >= clip_.right || clip_.top >= clip_.bottom) clip_ = {0, 0, 0, 0};
  }

  // Arc with the pen selected: the ellipse that fits box (logical units,
  // corners in any order) counter-clockwise from the radial through start
  // to the radial through end. Only thin solid pens: false, having drawn
  // nothing, for others. The current position and dash phase stay.
  bool Arc(const RECT& box, POINT start, POINT end, const Pen& pen);
  // FillRgn of CreatePolygonRgn(points, count, fillMode) with a solid brush
  // of color, under the raster operation.
  void FillPolygon(const POINT* points, int count, int fillMode, COLORREF color);

  // Asks for the pixels within box (logical units, its right and bottom
  // edges included) to be brought near ahead of the drawing there, so that
  // their rows come in at once rather than one after the other as a small
  // figure's strokes reach them; nothing for a box of many pixels.
  void Prefetch(const RECT& box) const;

  // The device pixels drawing may reach: the context's pixels within its
  // clip.
  RECT Clip() const { return clip_; }
  // Logical to device units: what the context's origins add.
  POINT Shift() const { return shift_; }
  // What GetClipBox answers on the context.
  int ClipBox(RECT& box) const {
    box = clipBox_;
    return clipKind_;
  }

  // Leaves the context's current position, dash phase and extra spacing
  // between characters where the calls drawn would have left them, and has
  // what was drawn shown where the surface shows its pixels.
  void Finish();

 private:
  DirectRaster() = default;
  uint32_t* Row(int y) const { return top_ + (y - origin_.y) * stride_ - origin_.x; }
  // Applies op once to each pixel of scratch_, which lie within clip_ and
  // are known to be listed once each when listedOnce.
  void PaintOnce(const gdi::Rop2Op& op, bool listedOnce);
  // Paints each pixel of the thin solid path through count device points
  // once, as Polyline does; false, having painted nothing, for a path
  // whose box is too large to keep a bit per pixel of.
  bool PaintSolidPathOnce(const POINT* path, int count, const Pen& pen);
  // Strokes from phase on of the pen's pattern.
  void Stroke(POINT from, POINT to, const Pen& pen, int64_t phase);
  // Paints the stroke from phase on, within mask (device units) when there
  // is one; the phase after it.
  int64_t Paint(POINT from, POINT to, const Pen& pen, int64_t phase, const gdi::Region* mask);
  // An empty region for a null handle.
  static const gdi::Region* RegionOf(HRGN region);
  void Touch(int left, int top, int right, int bottom) {
    drawn_ = {std::min<LONG>(drawn_.left, left), std::min<LONG>(drawn_.top, top), std::max<LONG>(drawn_.right, right),
              std::max<LONG>(drawn_.bottom, bottom)};
  }

  HDC dc_ = nullptr;
  gdi::PixelBuffer pixels_;
  uint32_t* top_ = nullptr;
  std::ptrdiff_t stride_ = 0;
  POINT origin_{0, 0};
  uint32_t alpha_ = 0;
  int rop2_ = 0;
  bool copies_ = true;
  RECT clip_{0, 0, 0, 0};             // device pixels drawing may reach
  POINT shift_{0, 0};                 // logical to device
  std::optional<gdi::Rop2Op> gapOp_;  // the background in a styled line's gaps, when opaque
  RECT clipBox_{0, 0, 0, 0};
  int clipKind_ = 0;
  POINT position_{0, 0};  // the context's current position and dash phase, as the calls leave them
  int dashPhase_ = 0;
  int textExtra_ = 0;
  bool tracking_ = false;  // the surface hears which part was drawn
  RECT drawn_{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

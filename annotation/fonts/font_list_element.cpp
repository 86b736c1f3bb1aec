#include "annotation/fonts/font_list_element.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "annotation/fonts/vector_font.h"
#include "model/objects/direct_canvas.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"

FontListElement::FontListElement(VectorFont* vectorFont, double slantDegrees, double width, double slantParam)
    : slant(slantDegrees, true), styleWidth(width), styleSlant(slantParam), font(vectorFont) {}

const Vexa::String& FontListElement::Key() const {
  static const Vexa::String none;
  return font ? font->name : none;
}

namespace {

// Where a glyph's strokes go: the device context with its selected pen,
// the end pixels in a colour; or the canvas with its pen.
class ContextDevice {
 public:
  ContextDevice(owl::TDC& dc, owl::TColor color) : dc_(dc), color_(color) {}
  bool Copies() const { return dc_.GetROP2() == R2_COPYPEN; }
  void MoveTo(const owl::TPoint& p) { dc_.MoveTo(p); }
  void LineTo(const owl::TPoint& p) { dc_.LineTo(p); }
  void LineEnd(const owl::TPoint& p) { DrawLineEnd(dc_, p, color_); }

 private:
  owl::TDC& dc_;
  const owl::TColor color_;
};

class CanvasDevice {
 public:
  explicit CanvasDevice(DirectCanvas& canvas) : canvas_(canvas) {}
  bool Copies() const { return canvas_.Raster().CopiesPen(); }
  void MoveTo(const owl::TPoint& p) { canvas_.MoveTo(p); }
  void LineTo(const owl::TPoint& p) { canvas_.LineTo(p); }
  void LineEnd(const owl::TPoint& p) { canvas_.LineEnd(p); }

 private:
  DirectCanvas& canvas_;
};

// The pen of a glyph. Line-to leaves each segment's last pixel out.
// Copying sets it at once; under another raster operation (an inverted
// preview) the stroke's next segment starts on it, so it is drawn only
// where the stroke ends, and the glyph drawn twice gives back every pixel.
template <class Device>
class GlyphPen {
 public:
  explicit GlyphPen(Device& device) : device_(device), copying_(device.Copies()) {}
  ~GlyphPen() { EndStroke(); }
  GlyphPen(const GlyphPen&) = delete;
  GlyphPen& operator=(const GlyphPen&) = delete;

  void MoveTo(const owl::TPoint& p) {
    EndStroke();
    device_.MoveTo(p);
  }
  void LineTo(const owl::TPoint& p) {
    device_.LineTo(p);
    if (copying_) {
      device_.LineEnd(p);
    } else {
      strokeEnd_ = p;
    }
  }
  // A dot leaves the pen, and the stroke, where they were: a line after it
  // goes on from the stroke's end.
  void Dot(const owl::TPoint& p) { device_.LineEnd(p); }

 private:
  void EndStroke() {
    if (strokeEnd_) device_.LineEnd(*strokeEnd_);
    strokeEnd_.reset();
  }

  Device& device_;
  const bool copying_;
  std::optional<owl::TPoint> strokeEnd_;
};

// The pen of a glyph drawn into a canvas with a thin pen, as GlyphPen
// draws there: each stroke's lines go to the raster as one chain, and its
// end pixel is set, or marked under the raster operation, where it ends.
// Copying, the end pixel of each line but the stroke's last is the first
// pixel of the next line that has any, set alike; and the order in which
// a pixel is marked does not change what the marks give.
class ChainPen {
 public:
  explicit ChainPen(DirectCanvas& canvas) : canvas_(canvas), points_(Points()) {}
  ~ChainPen() { EndStroke(); }
  ChainPen(const ChainPen&) = delete;
  ChainPen& operator=(const ChainPen&) = delete;

  void MoveTo(const owl::TPoint& p) {
    EndStroke();
    canvas_.MoveTo(p);
  }
  void LineTo(const owl::TPoint& p) {
    if (count_ == kMost) Send();
    points_[count_++] = p;
    open_ = true;
  }
  void Dot(const owl::TPoint& p) { canvas_.LineEnd(p); }

 private:
  static constexpr int kMost = 32;

  // Each thread's, made once rather than cleared for every glyph.
  static POINT* Points() {
    thread_local POINT points[kMost];
    return points;
  }

  void Send() {
    canvas_.LineChain(points_, count_);
    count_ = 0;
  }
  void EndStroke() {
    if (!open_) return;
    if (count_ > 0) Send();
    canvas_.LineEnd(canvas_.At());
    open_ = false;
  }

  DirectCanvas& canvas_;
  POINT* const points_;
  int count_ = 0;
  bool open_ = false;  // a stroke's lines are drawn and its end is not
};

// How a glyph's font units land in the drawing: one affine map composed of
// the glyph's own scale and shear, the text system and cs, so that each
// point costs four products.
struct GlyphMap {
  GlyphMap(const FontListElement& element, const VirtCoordSystem& cs, const VirtCoordSystem& textSystem,
           unsigned char code, const VPt& origin, double height, double charWidth, bool italic, bool proportional) {
    const VectorFont& font = *element.font;
    const double xScale = charWidth * 0.005 * textSystem.scaleX;
    const double yScale = height * 0.005 * textSystem.scaleY;
    const double shear = italic && element.slant.Degrees() != 0.0 ? element.slant.Cos() : 0.0;
    const double shift = proportional ? font.GetGlyph(code).minX * xScale : 0.0;
    const auto world = [&](const VPt& local) { return cs.Transform(textSystem.Transform(origin + local)); };
    base = world(VPt(-shift, 0));
    unitX = world(VPt(xScale - shift, 0)) - base;
    unitY = world(VPt(shear * yScale - shift, yScale)) - base;
  }
  VPt operator()(unsigned char x, unsigned char y) const {
    return VPt(base.x + unitX.x * x + unitY.x * y, base.y + unitX.y * x + unitY.y * y);
  }
  VPt base, unitX, unitY;
};

// Walks a glyph's strokes, each point mapped to the device as the glyph
// lands there, into pen.
template <class Pen>
void WalkGlyph(const VectorFont& font, const DrawingView& view, const GlyphMap& map, unsigned char code, Pen& pen) {
  StrokeWalker walker(font.GlyphStrokes(code));
  StrokeWalker::Step step;
  while (walker.Next(step)) {
    const owl::TPoint device = view.WorldToScreen(map(step.x, step.y));
    switch (step.code) {
      case VectorFont::MoveTo:
        pen.MoveTo(device);
        break;
      case VectorFont::LineTo:
        pen.LineTo(device);
        break;
      default:
        pen.Dot(device);
        break;
    }
  }
}

// The device box of the glyph's points: they lie within the box of its
// font units, and the map and the view keep the order of the coordinates
// (each point is reckoned alike), so its corners bound them. False when a
// corner lies beyond every number (points there land anywhere).
std::array<VPt, 4> Corners(const VectorFont::Glyph& glyph, const GlyphMap& map) {
  const unsigned char x0 = glyph.minX, x1 = static_cast<unsigned char>(glyph.minX + glyph.width);
  return {map(x0, glyph.minY), map(x1, glyph.minY), map(x0, glyph.maxY), map(x1, glyph.maxY)};
}

bool DeviceBox(const VectorFont::Glyph& glyph, const DrawingView& view, const GlyphMap& map, RECT& box) {
  box = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const VPt& corner : Corners(glyph, map)) {
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return false;
    const owl::TPoint p = view.WorldToScreen(corner);
    box = {std::min<LONG>(box.left, p.x), std::min<LONG>(box.top, p.y), std::max<LONG>(box.right, p.x),
           std::max<LONG>(box.bottom, p.y)};
  }
  return true;
}

// Whether nothing a pen of width draws between points within box (its
// corners included) reaches the raster's pixels.
bool OutOfReach(const RECT& box, int width, const DirectRaster& raster) {
  const RECT clip = raster.Clip();
  const POINT shift = raster.Shift();
  const int64_t margin = width / 2 + 1;
  return int64_t{box.right} + shift.x + margin < clip.left || int64_t{box.left} + shift.x - margin >= clip.right ||
         int64_t{box.bottom} + shift.y + margin < clip.top || int64_t{box.top} + shift.y - margin >= clip.bottom;
}

// Whether every point of the glyph lands on one pixel, that pixel's box
// then: as DeviceBox, giving up at the first corner elsewhere.
bool OnOnePixel(const VectorFont::Glyph& glyph, const DrawingView& view, const GlyphMap& map, RECT& box) {
  // Corners a pixel and a half apart across or down never share one.
  const double w = glyph.width, h = glyph.maxY - glyph.minY;
  const double across = (std::fabs(map.unitX.x) * w + std::fabs(map.unitY.x) * h) * std::fabs(view.scale);
  const double down = (std::fabs(map.unitX.y) * w + std::fabs(map.unitY.y) * h) * std::fabs(view.scale);
  if (across > 1.5 || down > 1.5) return false;
  const std::array<VPt, 4> corners = Corners(glyph, map);
  const owl::TPoint pixel = view.WorldToScreen(corners[0]);
  for (const VPt& corner : corners) {
    if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return false;
    const owl::TPoint p = view.WorldToScreen(corner);
    if (p.x != pixel.x || p.y != pixel.y) return false;
  }
  box = {pixel.x, pixel.y, pixel.x, pixel.y};
  return true;
}

}  // namespace

void FontListElement::DrawGlyph(DrawEnv& env, const VirtCoordSystem& textSystem, unsigned char code,
                                const VPt& origin, double height, double charWidth, bool italic,
                                bool proportional, owl::TColor color) const {
  if (!font || !env.dc) return;
  ContextDevice device(*env.dc, color);
  GlyphPen pen(device);
  const GlyphMap map(*this, *env.coordSystem, textSystem, code, origin, height, charWidth, italic, proportional);
  WalkGlyph(*font, *env.view, map, code, pen);
}

void FontListElement::DrawGlyph(const DrawingView& view, const VirtCoordSystem& cs, const VirtCoordSystem& textSystem,
                                unsigned char code, const VPt& origin, double height, double charWidth, bool italic,
                                bool proportional, Lying lying, DirectCanvas& canvas) const {
  if (!font) return;
  const VectorFont::Glyph& glyph = font->GetGlyph(code);
  if (glyph.strokes < 0) return;
  const GlyphMap map(*this, cs, textSystem, code, origin, height, charWidth, italic, proportional);
  const int width = canvas.Pen().width;
  RECT box;
  if (lying == Lying::WithinThePixels ? width <= 1 && OnOnePixel(glyph, view, map, box)
                                      : DeviceBox(glyph, view, map, box)) {
    if (width <= 1 && box.left == box.right && box.top == box.bottom) {
      // Lines of no length draw nothing: what is left are the end pixels,
      // each set, or marked under the raster operation, which gives back
      // the pixel marked twice.
      const owl::TPoint pixel(box.left, box.top);
      if (glyph.moves) canvas.MoveTo(pixel);
      if (canvas.Raster().CopiesPen()) {
        if (glyph.draws) canvas.Pixel(pixel);
      } else {
        for (int i = glyph.ends % 2 == 1 ? 1 : std::min<int>(glyph.ends, 2); i > 0; --i) canvas.LineEnd(pixel);
      }
      return;
    }
    if (lying == Lying::Anywhere && OutOfReach(box, width, canvas.Raster())) {
      // Nothing to draw; the pen ends where the strokes leave it.
      if (glyph.moves) canvas.MoveTo(view.WorldToScreen(map(glyph.lastX, glyph.lastY)));
      return;
    }
  }
  if (width <= 1) {
    ChainPen pen(canvas);
    WalkGlyph(*font, view, map, code, pen);
    return;
  }
  CanvasDevice device(canvas);
  GlyphPen pen(device);
  WalkGlyph(*font, view, map, code, pen);
}

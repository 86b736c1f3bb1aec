#include "annotation/fonts/font_list_element.h"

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

// The pen of a glyph drawn through the device context. Line-to leaves each
// segment's last pixel out. Copying sets it at once; under another raster
// operation (an inverted preview) the stroke's next segment starts on it,
// so it is drawn only where the stroke ends, and the glyph drawn twice
// gives back every pixel.
class ContextPen {
 public:
  ContextPen(owl::TDC& dc, owl::TColor color) : dc_(dc), color_(color), copying_(dc.GetROP2() == R2_COPYPEN) {}
  ~ContextPen() { EndStroke(); }
  ContextPen(const ContextPen&) = delete;
  ContextPen& operator=(const ContextPen&) = delete;

  void MoveTo(const owl::TPoint& p) {
    EndStroke();
    dc_.MoveTo(p);
  }
  void LineTo(const owl::TPoint& p) {
    dc_.LineTo(p);
    if (copying_) {
      dc_.SetPixel(p, color_);
    } else {
      strokeEnd_ = p;
    }
  }
  // A dot leaves the pen, and the stroke, where they were: a line after it
  // goes on from the stroke's end.
  void Dot(const owl::TPoint& p) { DrawLineEnd(dc_, p, color_); }

 private:
  void EndStroke() {
    if (strokeEnd_) DrawLineEnd(dc_, *strokeEnd_, color_);
    strokeEnd_.reset();
  }

  owl::TDC& dc_;
  const owl::TColor color_;
  const bool copying_;
  std::optional<owl::TPoint> strokeEnd_;
};

// The pen of a glyph drawn into thin strokes: copying, so each line's end
// pixel is set at once.
class StrokesPen {
 public:
  explicit StrokesPen(DirectCanvas& strokes) : strokes_(strokes) {}
  void MoveTo(const owl::TPoint& p) { strokes_.MoveTo(p); }
  void LineTo(const owl::TPoint& p) {
    strokes_.LineTo(p);
    strokes_.Pixel(p);
  }
  void Dot(const owl::TPoint& p) { strokes_.Pixel(p); }

 private:
  DirectCanvas& strokes_;
};

// Walks a glyph's strokes, each point mapped to the device as the glyph
// lands there, into pen.
template <class Pen>
void WalkGlyph(const FontListElement& element, DrawEnv& env, const VirtCoordSystem& textSystem, unsigned char code,
               const VPt& origin, double height, double charWidth, bool italic, bool proportional, Pen& pen) {
  const VectorFont& font = *element.font;
  const double xScale = charWidth * 0.005 * textSystem.scaleX;
  const double yScale = height * 0.005 * textSystem.scaleY;
  const double shear = italic && element.slant.Degrees() != 0.0 ? element.slant.Cos() : 0.0;
  const double shift = proportional ? font.GetGlyph(code).minX * xScale : 0.0;
  // The glyph's font units map into the drawing by one affine map: the
  // glyph's own scale and shear, the text system, the environment's
  // system. Composed once per glyph, it costs each point four products.
  const auto world = [&](const VPt& local) {
    return env.coordSystem->Transform(textSystem.Transform(origin + local));
  };
  const VPt base = world(VPt(-shift, 0));
  const VPt unitX = world(VPt(xScale - shift, 0)) - base;
  const VPt unitY = world(VPt(shear * yScale - shift, yScale)) - base;
  StrokeWalker walker(font.GlyphStrokes(code));
  StrokeWalker::Step step;
  while (walker.Next(step)) {
    const VPt point(base.x + unitX.x * step.x + unitY.x * step.y, base.y + unitX.y * step.x + unitY.y * step.y);
    const owl::TPoint device = env.view->WorldToScreen(point);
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

}  // namespace

void FontListElement::DrawGlyph(DrawEnv& env, const VirtCoordSystem& textSystem, unsigned char code,
                                const VPt& origin, double height, double charWidth, bool italic,
                                bool proportional, owl::TColor color) const {
  if (!font || !env.dc) return;
  ContextPen pen(*env.dc, color);
  WalkGlyph(*this, env, textSystem, code, origin, height, charWidth, italic, proportional, pen);
}

void FontListElement::DrawGlyph(DrawEnv& env, const VirtCoordSystem& textSystem, unsigned char code,
                                const VPt& origin, double height, double charWidth, bool italic,
                                bool proportional, DirectCanvas& strokes) const {
  if (!font) return;
  StrokesPen pen(strokes);
  WalkGlyph(*this, env, textSystem, code, origin, height, charWidth, italic, proportional, pen);
}

#include "annotation/fonts/font_list_element.h"

#include <optional>

#include "annotation/fonts/vector_font.h"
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

void FontListElement::DrawGlyph(DrawEnv& env, const VirtCoordSystem& textSystem, unsigned char code,
                                const VPt& origin, double height, double charWidth, bool italic,
                                bool proportional, owl::TColor color) const {
  if (!font || !env.dc) return;
  const double xScale = charWidth * 0.005 * textSystem.scaleX;
  const double yScale = height * 0.005 * textSystem.scaleY;
  const double shear = italic && slant.Degrees() != 0.0 ? slant.Cos() : 0.0;
  const double shift = proportional ? font->GetGlyph(code).minX * xScale : 0.0;
  // The glyph's font units map into the drawing by one affine map: the
  // glyph's own scale and shear, the text system, the environment's
  // system. Composed once per glyph, it costs each point four products.
  const auto world = [&](const VPt& local) {
    return env.coordSystem->Transform(textSystem.Transform(origin + local));
  };
  const VPt base = world(VPt(-shift, 0));
  const VPt unitX = world(VPt(xScale - shift, 0)) - base;
  const VPt unitY = world(VPt(shear * yScale - shift, yScale)) - base;
  // Line-to leaves each segment's last pixel out. Copying sets it at once;
  // under another raster operation (an inverted preview) the stroke's next
  // segment starts on it, so it is drawn only where the stroke ends, and
  // the glyph drawn twice gives back every pixel.
  const bool copying = env.dc->GetROP2() == R2_COPYPEN;
  std::optional<owl::TPoint> strokeEnd;
  const auto endStroke = [&] {
    if (strokeEnd) DrawLineEnd(*env.dc, *strokeEnd, color);
    strokeEnd.reset();
  };
  StrokeWalker walker(font->GlyphStrokes(code));
  StrokeWalker::Step step;
  while (walker.Next(step)) {
    const VPt point(base.x + unitX.x * step.x + unitY.x * step.y, base.y + unitX.y * step.x + unitY.y * step.y);
    const owl::TPoint device = env.view->WorldToScreen(point);
    switch (step.code) {
      case VectorFont::MoveTo:
        endStroke();
        env.dc->MoveTo(device);
        break;
      case VectorFont::LineTo:
        env.dc->LineTo(device);
        if (copying) {
          env.dc->SetPixel(device, color);
        } else {
          strokeEnd = device;
        }
        break;
      default:
        // A dot leaves the pen, and the stroke, where they were: a line
        // after it goes on from the stroke's end.
        DrawLineEnd(*env.dc, device, color);
        break;
    }
  }
  endStroke();
}

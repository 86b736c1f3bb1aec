#include "annotation/fonts/font_list_element.h"

#include "annotation/fonts/vector_font.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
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
  StrokeWalker walker(font->GlyphStrokes(code));
  StrokeWalker::Step step;
  while (walker.Next(step)) {
    const double y = step.y * yScale;
    const double x = step.x * xScale + shear * y - shift;
    const VPt world = env.coordSystem->Transform(textSystem.Transform(VPt(origin.x + x, origin.y + y)));
    const owl::TPoint device = env.view->WorldToScreen(world);
    switch (step.code) {
      case VectorFont::MoveTo:
        env.dc->MoveTo(device);
        break;
      case VectorFont::LineTo:
        env.dc->LineTo(device);
        env.dc->SetPixel(device, color);
        break;
      default:
        env.dc->SetPixel(device, color);
        break;
    }
  }
}

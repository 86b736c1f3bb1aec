#include "annotation/text/vector_text_layout.h"

#include <algorithm>
#include <string_view>

#include "annotation/fonts/font_list_element.h"
#include "annotation/fonts/font_lists.h"
#include "annotation/fonts/vector_font.h"
#include "annotation/text/text_markup.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"

namespace {

// A point of the text's frame rotated by the text's angle.
VPt Turned(const Angle& angle, double x, double y) {
  const double c = angle.Cos(), s = angle.Sin();
  return VPt(x * c - y * s, x * s + y * c);
}

// The measures and the drawing of one layout pass.
class Layout : public VectorTextMeasure {
 public:
  explicit Layout(const DText& text) : VectorTextMeasure(text) {}

  // The extent x of a line as the horizontal layout leaves it, drawing the
  // glyphs when env is given. italicAlways adds the italic growth also for
  // a slant of 0, as the corners do.
  double LineExtent(std::string_view line, DrawEnv* env, const VirtCoordSystem& frame, owl::TColor color,
                    bool italicAlways) const {
    double x = text_.proportional ? sp_ : 0.0;
    const FontListElement* last = text_.fontElement;
    ForEachChar(line, [&](TextChar c) {
      const FontListElement* element = Element(c);
      if (env && element)
        element->DrawGlyph(*env, frame, c.code, VPt(x, 0), h_, cw_, text_.italic, text_.proportional, color);
      x += Advance(c);
      last = element;
    });
    if (text_.italic) {
      const Angle slant = last ? last->slant : Angle(FontListElement::DefaultSlant, true);
      if (italicAlways || slant.Degrees() != 0.0) x += slant.Cos() * h_;
    }
    return x;
  }
};

VirtCoordSystem FrameAt(const VPt& origin, const Angle& angle) {
  VirtCoordSystem frame;
  frame.SetRotation(angle);
  frame.offset = origin;
  return frame;
}

// Corners of the rectangle (x0, y0)-(x1, y1) of a frame.
TextCorners FrameCorners(const VirtCoordSystem& frame, double x0, double y0, double x1, double y1) {
  return {frame.Transform(VPt(x0, y0)), frame.Transform(VPt(x1, y0)), frame.Transform(VPt(x0, y1)),
          frame.Transform(VPt(x1, y1))};
}

void DrawSegment(DrawEnv& env, const VPt& from, const VPt& to, owl::TColor color) {
  const owl::TPoint end = env.view->WorldToScreen(env.coordSystem->Transform(to));
  env.dc->MoveTo(env.view->WorldToScreen(env.coordSystem->Transform(from)));
  env.dc->LineTo(end);
  DrawLineEnd(*env.dc, end, color);
}

// Lays out the columns of a vertical text, drawing them when env is given;
// the frame of the columns.
TextCorners VerticalColumns(const Layout& layout, DrawEnv* env, owl::TColor color) {
  const DText& text = layout.text_;
  int index = 0;
  double maxLength = 0;
  VirtCoordSystem frame = FrameAt(text.refPoint, text.angle);
  ForEachLine(ShownText(text.text.CStr()), LineBreaks::CarriageReturn, [&](std::string_view line) {
    const double offset = layout.AlignmentOffset(layout.LineWidth(line), true);
    frame = FrameAt(text.refPoint + Turned(text.angle, index * layout.cw_ * text.lineSpacing, offset), text.angle);
    const double step = text.proportional ? layout.sp_ : layout.h_;
    double y = 0;
    ForEachChar(line, [&](TextChar c) {
      y -= step;
      const FontListElement* element = layout.Element(c);
      if (env && element) element->DrawGlyph(*env, frame, c.code, VPt(0, y), layout.h_, layout.cw_, text.italic, false, color);
    });
    maxLength = std::max(maxLength, -y);
    ++index;
  });
  const double back = -(index - 1) * layout.cw_ * text.lineSpacing;
  return FrameCorners(frame, back, -maxLength, layout.cw_, 0);
}

}  // namespace

VectorTextMeasure::VectorTextMeasure(const DText& text)
    : text_(text),
      escape_(EscapeFontElement()),
      h_(text.height),
      cw_(text.CharWidthMm()),
      sp_(text.SpacingMm()),
      k_(text.CharWidthMm() * 0.005) {}

double VectorTextMeasure::Advance(TextChar c) const {
  if (!text_.proportional) return sp_;
  const FontListElement* element = Element(c);
  const double width = element && element->font ? element->font->CharWidth(c.code) : 0;
  return width * k_ + sp_;
}

double VectorTextMeasure::LineWidth(std::string_view line) const {
  double width = 0;
  ForEachChar(line, [&](TextChar c) { width += Advance(c); });
  return text_.proportional ? width - sp_ : width;
}

double VectorTextMeasure::AlignmentOffset(double width, bool vertical) const {
  const double sign = vertical ? 1.0 : -1.0;
  switch (text_.alignment) {
    case 0:
      return 0.0;
    case 1:
      return sign * width;
    default:
      return sign * width / 2;
  }
}

VectorTextResult DrawVectorText(const DText& text, DrawEnv& env, owl::TColor color) {
  const Layout layout(text);
  if (text.direction != 0) return {VerticalColumns(layout, &env, color)};
  const double pitch = text.height * text.lineSpacing;
  int index = 0;
  double maxX = 0, lastX = 0;
  VirtCoordSystem frame = FrameAt(text.refPoint, text.angle);
  ForEachLine(ShownText(text.text.CStr()), LineBreaks::CarriageReturn, [&](std::string_view line) {
    const VPt origin = text.refPoint + Turned(text.angle, layout.AlignmentOffset(layout.LineWidth(line), false), -index * pitch);
    frame = FrameAt(origin, text.angle);
    lastX = layout.LineExtent(line, &env, frame, color, false);
    maxX = std::max(maxX, lastX);
    if (text.decoration == 1 || text.decoration == 2) {
      const double y = text.decoration == 2 ? text.height : 0.0;
      DrawSegment(env, frame.Transform(VPt(0, y)), frame.Transform(VPt(lastX, y)), color);
    }
    ++index;
  });
  double start = 0;
  if (text.alignment == 1) start = lastX - maxX;
  if (text.alignment >= 2) start = (lastX - maxX) / 2;
  return {FrameCorners(frame, start, 0, start + maxX, (index - 1) * pitch + text.height)};
}

namespace {

// The strokes of a glyph drawn from origin (in the text's frame) as
// DrawGlyph draws them: its box of font units scaled, sheared when
// italic, and shifted to its smallest x at proportional pitch.
void AddGlyph(const Layout& layout, const FontListElement* element, unsigned char code, const VPt& origin,
              bool proportional, TextInk& ink) {
  if (!element || !element->font) return;
  const VectorFont::Glyph& glyph = element->font->GetGlyph(code);
  if (glyph.strokes < 0) return;
  const double xScale = layout.cw_ * 0.005, yScale = layout.h_ * 0.005;
  const double shear = layout.text_.italic && element->slant.Degrees() != 0.0 ? element->slant.Cos() : 0.0;
  const double shift = proportional ? glyph.minX * xScale : 0.0;
  const double minX = glyph.minX, maxX = minX + glyph.width, minY = glyph.minY, maxY = glyph.maxY;
  for (const double gx : {minX, maxX})
    for (const double gy : {minY, maxY})
      ink.box.Add(origin.x - shift + gx * xScale + shear * gy * yScale, origin.y + gy * yScale);
  if (glyph.draws) ink.strokes = true;
}

}  // namespace

TextInk VectorTextInk(const DText& text) {
  TextInk ink;
  const std::string_view shown = ShownText(text.text.CStr());
  if (shown.empty()) return ink;
  const Layout layout(text);
  if (text.direction != 0) {
    // Columns: glyphs step down from each column's origin, at fixed
    // pitch; the frame spans the columns.
    int index = 0;
    double maxLength = 0;
    VPt column;
    ForEachLine(shown, LineBreaks::CarriageReturn, [&](std::string_view line) {
      column = VPt(index * layout.cw_ * text.lineSpacing, layout.AlignmentOffset(layout.LineWidth(line), true));
      const double step = text.proportional ? layout.sp_ : layout.h_;
      double y = 0;
      ForEachChar(line, [&](TextChar c) {
        y -= step;
        AddGlyph(layout, layout.Element(c), c.code, column + VPt(0, y), false, ink);
      });
      maxLength = std::max(maxLength, -y);
      ++index;
    });
    const double back = -(index - 1) * layout.cw_ * text.lineSpacing;
    ink.box.Add(column.x + back, column.y - maxLength);
    ink.box.Add(column.x + layout.cw_, column.y);
    return ink;
  }
  const double pitch = text.height * text.lineSpacing;
  int index = 0;
  double maxX = 0, lastX = 0;
  VPt origin;
  ForEachLine(shown, LineBreaks::CarriageReturn, [&](std::string_view line) {
    origin = VPt(layout.AlignmentOffset(layout.LineWidth(line), false), -index * pitch);
    double x = text.proportional ? layout.sp_ : 0.0;
    const FontListElement* last = text.fontElement;
    ForEachChar(line, [&](TextChar c) {
      const FontListElement* element = layout.Element(c);
      AddGlyph(layout, element, c.code, origin + VPt(x, 0), text.proportional, ink);
      x += layout.Advance(c);
      last = element;
    });
    if (text.italic) {
      const Angle slant = last ? last->slant : Angle(FontListElement::DefaultSlant, true);
      if (slant.Degrees() != 0.0) x += slant.Cos() * layout.h_;
    }
    lastX = x;
    maxX = std::max(maxX, lastX);
    if (text.decoration == 1 || text.decoration == 2) {
      const double y = text.decoration == 2 ? text.height : 0.0;
      ink.box.Add(origin.x, origin.y + y);
      ink.box.Add(origin.x + lastX, origin.y + y);
    }
    ++index;
  });
  // The frame, in the last line's frame, as DrawVectorText returns it.
  double start = 0;
  if (text.alignment == 1) start = lastX - maxX;
  if (text.alignment >= 2) start = (lastX - maxX) / 2;
  ink.box.Add(origin.x + start, origin.y);
  ink.box.Add(origin.x + start + maxX, origin.y + (index - 1) * pitch + text.height);
  return ink;
}

TextCorners VectorTextCorners(const DText& text) {
  const std::string_view shown = ShownText(text.text.CStr());
  if (shown.empty()) return {text.refPoint, text.refPoint, text.refPoint, text.refPoint};
  const Layout layout(text);
  if (text.direction != 0) return VerticalColumns(layout, nullptr, owl::TColor());
  const VirtCoordSystem none;
  int lines = 0;
  double minX0 = 0, maxX = 0;
  ForEachLine(shown, LineBreaks::CarriageReturn, [&](std::string_view line) {
    minX0 = std::min(minX0, layout.AlignmentOffset(layout.LineWidth(line), false));
    maxX = std::max(maxX, layout.LineExtent(line, nullptr, none, owl::TColor(), true));
    ++lines;
  });
  const double pitch = text.height * text.lineSpacing;
  const VPt bottomLeft = text.refPoint + Turned(text.angle, minX0, -(lines - 1) * pitch);
  const VPt bottomRight = bottomLeft + Turned(text.angle, maxX, 0);
  const VPt up = Turned(text.angle, 0, lines * pitch);
  return {bottomLeft, bottomRight, bottomLeft + up, bottomRight + up};
}

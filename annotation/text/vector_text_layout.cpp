/*
 * Lays vector-font texts out line by line, or in columns when the direction is not 0, and draws
 * each glyph and each underline or overline through a target: the device context with its selected
 * pen, or a direct canvas. Layout adds the horizontal line walk to the measures of
 * VectorTextMeasure, and LayOut drives either target with it, returning the frame in the last
 * line's frame. VectorTextInk and VectorTextExtentOf repeat the same pass without drawing, giving
 * the glyph box and the numbers from which VectorTextCorners rebuilds the frame for any cosine and
 * sine.
 */
#include "annotation/text/vector_text_layout.h"

#include <algorithm>
#include <string_view>

#include "annotation/fonts/font_list_element.h"
#include "annotation/fonts/font_lists.h"
#include "annotation/fonts/vector_font.h"
#include "annotation/text/text_markup.h"
#include "model/objects/direct_canvas.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/view/line_pen.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"

namespace {

// A point of the text's frame turned by the angle whose cosine and sine
// are c and s.
VPt Turned(double c, double s, double x, double y) { return VPt(x * c - y * s, x * s + y * c); }

// The measures and the drawing of one layout pass.
class Layout : public VectorTextMeasure {
 public:
  explicit Layout(const DText& text) : VectorTextMeasure(text) {}

  // The extent x of a line as the horizontal layout leaves it, calling
  // glyph(element, code, x) for each glyph it draws. italicAlways adds the
  // italic growth also for a slant of 0, as the corners do.
  template <class Glyph>
  double LineExtent(std::string_view line, Glyph&& glyph, bool italicAlways) const {
    // At proportional pitch the first glyph starts one spacing in, so the extent is the advances
    // plus one spacing.
    double x = text_.proportional ? sp_ : 0.0;
    // An empty line keeps the text's own font element for the italic slant; a last character with
    // no element leaves null, which falls back to the default slant.
    const FontListElement* last = text_.fontElement;
    ForEachChar(line, [&](TextChar c) {
      const FontListElement* element = Element(c);
      if (element) glyph(*element, c.code, x);
      x += Advance(c);
      last = element;
    });
    if (text_.italic) {
      const Angle slant = last ? last->slant : Angle(FontListElement::DefaultSlant, true);
      // The growth is the slant's cosine times the height, e.g. a cosine of 0.2 at height 5 adds
      // 1; at a slant of 0 degrees the cosine is 1, so italicAlways adds a full height.
      if (italicAlways || slant.Degrees() != 0.0) x += slant.Cos() * h_;
    }
    return x;
  }
};

// Where a layout draws: through env's device context with the pen selected
// there, the end pixels in a colour; or straight into a canvas.
class ContextTarget {
 public:
  ContextTarget(DrawEnv& env, owl::TColor color) : env_(env), color_(color) {}
  void Glyph(const FontListElement& element, const VirtCoordSystem& frame, unsigned char code, const VPt& origin,
             double height, double charWidth, bool italic, bool proportional) {
    element.DrawGlyph(env_, frame, code, origin, height, charWidth, italic, proportional, color_);
  }
  void Segment(const VPt& from, const VPt& to) {
    // The end point is kept so that the end pixel is drawn at the same place LineTo stopped.
    const owl::TPoint end = env_.view->WorldToScreen(env_.coordSystem->Transform(to));
    env_.dc->MoveTo(env_.view->WorldToScreen(env_.coordSystem->Transform(from)));
    env_.dc->LineTo(end);
    // Draws the end pixel in the text colour.
    DrawLineEnd(*env_.dc, end, color_);
  }

 private:
  DrawEnv& env_;
  const owl::TColor color_;
};

class CanvasTarget {
 public:
  CanvasTarget(const DrawingView& view, const VirtCoordSystem& cs, FontListElement::Lying lying, DirectCanvas& canvas)
      : view_(view), cs_(cs), lying_(lying), canvas_(canvas) {}
  void Glyph(const FontListElement& element, const VirtCoordSystem& frame, unsigned char code, const VPt& origin,
             double height, double charWidth, bool italic, bool proportional) {
    element.DrawGlyph(view_, cs_, frame, code, origin, height, charWidth, italic, proportional, lying_, canvas_);
  }
  void Segment(const VPt& from, const VPt& to) {
    const owl::TPoint end = view_.WorldToScreen(cs_.Transform(to));
    canvas_.MoveTo(view_.WorldToScreen(cs_.Transform(from)));
    canvas_.LineTo(end);
    // The canvas draws the end pixel itself, with no colour passed.
    canvas_.LineEnd(end);
  }

 private:
  const DrawingView& view_;
  const VirtCoordSystem& cs_;
  const FontListElement::Lying lying_;
  DirectCanvas& canvas_;
};

// Only the offset is changed later, so the rotation's cosine and sine are set once per text.
VirtCoordSystem FrameAt(const VPt& origin, const Angle& angle) {
  VirtCoordSystem frame;
  frame.SetRotation(angle);
  frame.offset = origin;
  return frame;
}

// Corners of the rectangle (x0, y0)-(x1, y1) of a frame.
TextCorners FrameCorners(const VirtCoordSystem& frame, double x0, double y0, double x1, double y1) {
  // Order is bottom-left, bottom-right, top-left, top-right, with x0, y0 the lower corner.
  return {frame.Transform(VPt(x0, y0)), frame.Transform(VPt(x1, y0)), frame.Transform(VPt(x0, y1)),
          frame.Transform(VPt(x1, y1))};
}

// Lays out the columns of a vertical text, drawing them into target; the
// frame of the columns.
template <class Target>
TextCorners VerticalColumns(const Layout& layout, Target& target) {
  const DText& text = layout.text_;
  int index = 0;
  double maxLength = 0;
  VirtCoordSystem frame = FrameAt(text.refPoint, text.angle);
  ForEachLine(ShownText(text.text.CStr()), LineBreaks::CarriageReturn, [&](std::string_view line) {
    // Vertical alignment shifts the column up by its width, so with alignment 1 the column's last
    // glyph ends at the reference point.
    const double offset = layout.AlignmentOffset(layout.LineWidth(line), true);
    // The frame keeps its turn (its cosine and sine taken once) and moves.
    frame.offset = text.refPoint + Turned(frame.Cos(), frame.Sin(), index * layout.cw_ * text.lineSpacing, offset);
    const double step = text.proportional ? layout.sp_ : layout.h_;
    double y = 0;
    ForEachChar(line, [&](TextChar c) {
      // The step is taken before drawing, so the first glyph sits one step below the column's top.
      y -= step;
      const FontListElement* element = layout.Element(c);
      // Columns always draw at fixed pitch, whatever the text's own setting.
      if (element) target.Glyph(*element, frame, c.code, VPt(0, y), layout.h_, layout.cw_, text.italic, false);
    });
    maxLength = std::max(maxLength, -y);
    ++index;
  });
  // Reaches back from the last column to the first: with 3 columns, width 2 and spacing 1.5, the
  // last column is at x 6 and back is -6.
  const double back = -(index - 1) * layout.cw_ * text.lineSpacing;
  // The frame is given in the last column's frame, from the first column's left to one character
  // width right, and down by the longest column.
  return FrameCorners(frame, back, -maxLength, layout.cw_, 0);
}

}  // namespace

// k_ turns font units into millimetres: 0.005 is 1/200, so a glyph 100 units wide at a 3 mm
// character width spans 1.5 mm.
VectorTextMeasure::VectorTextMeasure(const DText& text)
    : text_(text),
      escape_(EscapeFontElement()),
      h_(text.height),
      cw_(text.CharWidthMm()),
      sp_(text.SpacingMm()),
      k_(text.CharWidthMm() * 0.005) {}

// At fixed pitch every character advances by the spacing; a character with no element or font
// advances by the spacing alone.
double VectorTextMeasure::Advance(TextChar c) const {
  if (!text_.proportional) return sp_;
  const FontListElement* element = Element(c);
  const double width = element && element->font ? element->font->CharWidth(c.code) : 0;
  return width * k_ + sp_;
}

double VectorTextMeasure::LineWidth(std::string_view line) const {
  double width = 0;
  ForEachChar(line, [&](TextChar c) { width += Advance(c); });
  // The trailing spacing is dropped at proportional pitch: two 100-unit glyphs at k 0.015 and
  // spacing 0.5 give 1.5 + 0.5 + 1.5 + 0.5 - 0.5 = 3.5.
  return text_.proportional ? width - sp_ : width;
}

double VectorTextMeasure::AlignmentOffset(double width, bool vertical) const {
  const double sign = vertical ? 1.0 : -1.0;
  // Alignment 0 keeps the origin, 1 moves it by the whole width, any other value by half;
  // horizontal texts move left, columns up. A width of 10 gives -10 or -5 horizontally.
  switch (text_.alignment) {
    case 0:
      return 0.0;
    case 1:
      return sign * width;
    default:
      return sign * width / 2;
  }
}

namespace {

template <class Target>
TextCorners LayOut(const DText& text, Target& target) {
  const Layout layout(text);
  // Columns are laid out and framed separately.
  if (text.direction != 0) return VerticalColumns(layout, target);
  // Each line's baseline lies pitch below the previous one.
  const double pitch = text.height * text.lineSpacing;
  int index = 0;
  double maxX = 0, lastX = 0;
  VirtCoordSystem frame = FrameAt(text.refPoint, text.angle);
  ForEachLine(ShownText(text.text.CStr()), LineBreaks::CarriageReturn, [&](std::string_view line) {
    // The frame keeps its turn (its cosine and sine taken once) and moves.
    frame.offset = text.refPoint + Turned(frame.Cos(), frame.Sin(),
                                          layout.AlignmentOffset(layout.LineWidth(line), false), -index * pitch);
    lastX = layout.LineExtent(
        line,
        [&](const FontListElement& element, unsigned char code, double x) {
          target.Glyph(element, frame, code, VPt(x, 0), layout.h_, layout.cw_, text.italic, text.proportional);
        },
        false);
    maxX = std::max(maxX, lastX);
    if (text.decoration == 1 || text.decoration == 2) {
      // Decoration 1 draws a line along the baseline, 2 along the top of the cells, both from the
      // line's start to its extent.
      const double y = text.decoration == 2 ? text.height : 0.0;
      target.Segment(frame.Transform(VPt(0, y)), frame.Transform(VPt(lastX, y)));
    }
    ++index;
  });
  double start = 0;
  // Moves the frame's left edge so that it spans the widest line in the last line's frame: last
  // extent 4, widest 10 give -6 for alignment 1 and -3 when centred.
  if (text.alignment == 1) start = lastX - maxX;
  if (text.alignment >= 2) start = (lastX - maxX) / 2;
  // The top is the first line's cell top: 3 lines at height 5 and spacing 1.5 give a pitch of 7.5
  // and a top at 20.
  return FrameCorners(frame, start, 0, start + maxX, (index - 1) * pitch + text.height);
}

}  // namespace

VectorTextResult DrawVectorText(const DText& text, DrawEnv& env, owl::TColor color) {
  ContextTarget target(env, color);
  return {LayOut(text, target)};
}

VectorTextResult DrawVectorText(const DText& text, const DrawingView& view, const VirtCoordSystem& cs,
                                FontListElement::Lying lying, DirectCanvas& canvas) {
  CanvasTarget target(view, cs, lying, canvas);
  return {LayOut(text, target)};
}

namespace {

// The strokes of a glyph drawn from origin (in the text's frame) as
// DrawGlyph draws them: its box of font units scaled, sheared when
// italic, and shifted to its smallest x at proportional pitch.
void AddGlyph(const Layout& layout, const FontListElement* element, unsigned char code, const VPt& origin,
              bool proportional, TextInk& ink) {
  // A character with no element or font adds nothing to the ink, though it still advances in the
  // layout.
  if (!element || !element->font) return;
  const VectorFont::Glyph& glyph = element->font->GetGlyph(code);
  // A negative stroke count marks a glyph that the font does not have.
  if (glyph.strokes < 0) return;
  const double xScale = layout.cw_ * 0.005, yScale = layout.h_ * 0.005;
  // The shear is applied only to italic text whose slant is not 0 degrees; the x offset at a point
  // is the slant's cosine times that point's height.
  const double shear = layout.text_.italic && element->slant.Degrees() != 0.0 ? element->slant.Cos() : 0.0;
  const double shift = proportional ? glyph.minX * xScale : 0.0;
  const double minX = glyph.minX, maxX = minX + glyph.width, minY = glyph.minY, maxY = glyph.maxY;
  // The four corners of the glyph's font-unit box, scaled and sheared, bound its strokes; the box
  // counts even when the glyph draws no stroke.
  for (const double gx : {minX, maxX})
    for (const double gy : {minY, maxY})
      ink.box.Add(origin.x - shift + gx * xScale + shear * gy * yScale, origin.y + gy * yScale);
  if (glyph.draws) ink.strokes = true;
}

}  // namespace

TextInk VectorTextInk(const DText& text) {
  TextInk ink;
  const std::string_view shown = ShownText(text.text.CStr());
  // An empty shown text leaves the ink empty.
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
        // Glyph boxes are taken at fixed pitch here, as VerticalColumns draws them.
        AddGlyph(layout, layout.Element(c), c.code, column + VPt(0, y), false, ink);
      });
      maxLength = std::max(maxLength, -y);
      ++index;
    });
    const double back = -(index - 1) * layout.cw_ * text.lineSpacing;
    // The frame is added in the last column's coordinates, the same frame VerticalColumns returns.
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
    // Repeats LineExtent's walk so that each glyph's box is taken at the point where it is drawn.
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
      // The decoration's two ends are added at the height where LayOut draws it.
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

VectorTextExtent VectorTextExtentOf(const DText& text) {
  VectorTextExtent extent;
  const std::string_view shown = ShownText(text.text.CStr());
  // An empty shown text leaves the extent as it was initialised, with no lines.
  if (shown.empty()) return extent;
  const Layout layout(text);
  if (text.direction != 0) {
    // As VerticalColumns lays the columns out.
    extent.vertical = true;
    double maxLength = 0;
    ForEachLine(shown, LineBreaks::CarriageReturn, [&](std::string_view line) {
      // The origin is overwritten for each column, so the last column's origin is what remains.
      extent.x0 = extent.lines * layout.cw_ * text.lineSpacing;
      extent.y0 = layout.AlignmentOffset(layout.LineWidth(line), true);
      const double step = text.proportional ? layout.sp_ : layout.h_;
      double y = 0;
      ForEachChar(line, [&](TextChar) { y -= step; });
      maxLength = std::max(maxLength, -y);
      ++extent.lines;
    });
    // x1 holds the reach back to the first column, y1 the longest column's length.
    extent.x1 = -(extent.lines - 1) * layout.cw_ * text.lineSpacing;
    extent.y1 = maxLength;
    return extent;
  }
  ForEachLine(shown, LineBreaks::CarriageReturn, [&](std::string_view line) {
    // x0 is the leftmost start of any line, x1 the largest extent of any line, measured from the
    // line's start with the italic growth always added.
    extent.x0 = std::min(extent.x0, layout.AlignmentOffset(layout.LineWidth(line), false));
    extent.x1 =
        std::max(extent.x1, layout.LineExtent(line, [](const FontListElement&, unsigned char, double) {}, true));
    ++extent.lines;
  });
  return extent;
}

TextCorners VectorTextCorners(const DText& text, const VectorTextExtent& extent, double c, double s) {
  // The same products as the layout's.
  if (extent.lines == 0) return {text.refPoint, text.refPoint, text.refPoint, text.refPoint};
  if (extent.vertical) {
    // The last column's frame (FrameAt) maps as Turned does.
    const VPt origin = text.refPoint + Turned(c, s, extent.x0, extent.y0);
    // In the last column's frame, from the first column back to one character width right and from
    // the longest column's bottom up to 0.
    const double x0 = extent.x1, y0 = -extent.y1, x1 = text.CharWidthMm(), y1 = 0;
    return {Turned(c, s, x0, y0) + origin, Turned(c, s, x1, y0) + origin, Turned(c, s, x0, y1) + origin,
            Turned(c, s, x1, y1) + origin};
  }
  const double pitch = text.height * text.lineSpacing;
  // The bottom-left corner lies on the lowest line's baseline at the leftmost start.
  const VPt bottomLeft = text.refPoint + Turned(c, s, extent.x0, -(extent.lines - 1) * pitch);
  const VPt bottomRight = bottomLeft + Turned(c, s, extent.x1, 0);
  // The top lies lines times pitch above the lowest baseline.
  const VPt up = Turned(c, s, 0, extent.lines * pitch);
  return {bottomLeft, bottomRight, bottomLeft + up, bottomRight + up};
}

TextCorners VectorTextCorners(const DText& text) {
  // The corners at the text's own angle.
  return VectorTextCorners(text, VectorTextExtentOf(text), text.angle.Cos(), text.angle.Sin());
}

#include "document/svg/svg_texts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "annotation/fonts/font_list_element.h"
#include "annotation/fonts/vector_font.h"
#include "annotation/text/d_text.h"
#include "annotation/text/escape_code_points.h"
#include "annotation/text/text_markup.h"
#include "annotation/text/true_type_text.h"
#include "annotation/text/vector_text_layout.h"
#include "document/svg/export_context.h"
#include "document/svg/svg_class_names.h"
#include "document/svg/template_files.h"
#include "platform/win/codepage.h"

namespace svg {
namespace {

// Stroke fonts draw from the bottom of the descenders; their baseline lies a
// quarter of the text height (50 of 200 font units) higher. SVG fonts and
// the fallback fonts of viewers stand on the baseline.
constexpr double kVectorBaseline = 0.25;
constexpr int kBaselineUnits = 50;
// TrueType texts are laid out at about this many pixels per text height.
constexpr double kLayoutPixels = 100.0;

// One shown character: its Unicode and its place in the text's local frame
// (x along the baseline, y up), in millimetres.
struct Placed {
  char32_t code;
  double x;
  double y;
};

// The character a text shows for c; 0 when it shows none (control
// characters, escapes that stand for no symbol in a vector text).
char32_t ShownCode(TextChar c, bool trueType) {
  if (c.escaped) {
    const char32_t symbol = EscapeCodePoint(c.code);
    if (symbol || !trueType) return symbol;
  }
  const char32_t code = cp1250::ToUnicode(c.code);
  return code < 0x20 ? 0 : code;
}

VPt Turned(const Angle& angle, double x, double y) {
  const double c = angle.Cos(), s = angle.Sin();
  return VPt(x * c - y * s, x * s + y * c);
}

// The family name of a vector font: its name without folder, extension and
// '_'.
std::string FamilyOf(const DText& text) {
  std::string_view name(text.fontName);
  if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  std::string family;
  for (char c : name)
    if (c != '_') family += c;
  return family;
}

// The smallest x of a character's glyph, where proportional pitch starts
// drawing it.
double MinX(const VectorTextMeasure& m, TextChar c) {
  const FontListElement* element = m.Element(c);
  return m.text_.proportional && element && element->font ? element->font->GetGlyph(c.code).minX * m.k_ : 0.0;
}

// The placed characters, each in a span of its own position (every
// viewer honours one position per span; not every one a list of them), in
// the frame of a text element scaled horizontally by xScale and skewed by
// skewX(atan(skew)): each position is chosen so that the glyph's origin
// lands on the character's place.
void PlacedSpans(ExportContext& ctx, const std::vector<Placed>& chars, double xScale, double skew = 0) {
  Sink& out = ctx.sink;
  for (const Placed& c : chars) {
    out << "<tspan x='";
    out.Number(c.x / xScale + skew * c.y) << "' y='";
    out.Number(-c.y) << "'>";
    out.CodePoint(c.code);
    out << "</tspan>";
  }
}

// One text element: the characters placed in the frame at origin turned by
// the text's angle and scaled horizontally by xScale; italic texts are
// sheared as the screen shears their strokes.
void TextElement(ExportContext& ctx, const DText& text, const std::string& classes, const std::string& family,
                 double fontSize, const VPt& origin, double xScale, const std::vector<Placed>& chars) {
  if (chars.empty()) return;
  if (!(xScale > 0) || !std::isfinite(xScale)) xScale = 1.0;
  // The screen moves a glyph point right by cos(slant) of its height.
  const FontListElement* element = text.fontElement;
  const double shear = text.italic && element && element->slant.Degrees() != 0.0 ? element->slant.Cos() : 0.0;
  const double skew = -shear / xScale;
  Sink& out = ctx.sink;
  out << "<text class='" << classes << "' font-family='\"";
  out.Escaped(family) << "\", sans-serif' font-style='normal' font-size='";
  out.Size(fontSize) << "' xml:space='preserve' transform='translate(";
  ctx.Point(origin, ',');
  out << ") rotate(";
  out.Number(-text.angle.Degrees());
  out << ')';
  if (xScale != 1.0) {
    out << " scale(";
    out.Number(xScale, 4) << ",1)";
  }
  if (skew != 0.0) {
    out << " skewX(";
    out.Number(std::atan(skew) * 180.0 / std::numbers::pi) << ')';
  }
  out << "'>";
  PlacedSpans(ctx, chars, xScale, skew);
  out << "</text>\n";
}

void Underline(ExportContext& ctx, const std::string& colorClass, const VPt& from, const VPt& to) {
  Sink& out = ctx.sink;
  out << "<polyline class='g " << colorClass << "' stroke-width='0.50' points='";
  ctx.Point(from);
  out << ' ';
  ctx.Point(to);
  out << "'/>\n";
}

void FrameOf(ExportContext& ctx, const std::string& colorClass, const TextCorners& c) {
  Underline(ctx, colorClass, c[0], c[1]);
  Underline(ctx, colorClass, c[1], c[3]);
  Underline(ctx, colorClass, c[3], c[2]);
  Underline(ctx, colorClass, c[2], c[0]);
}

void WriteVectorText(ExportContext& ctx, const DText& text, const std::string& colorClass) {
  const VectorFont* font = text.fontElement ? text.fontElement->font : nullptr;
  const std::string family = FamilyOf(text);
  if (font && ctx.FirstUseOfFont(family)) WriteFontDefs(ctx, *font, family.c_str());
  const std::string classes = "font" + colorClass;
  const VectorTextMeasure m(text);
  const double h = text.height;
  const double xScale = h != 0 ? text.CharWidthMm() / h : 1.0;
  int index = 0;
  std::vector<Placed> chars;
  ForEachLine(ShownText(text.text.CStr()), LineBreaks::CarriageReturn, [&](std::string_view line) {
    chars.clear();
    VPt origin;
    if (text.direction == 0) {
      origin = text.refPoint + Turned(text.angle, m.AlignmentOffset(m.LineWidth(line), false),
                                      -index * h * text.lineSpacing);
      double x = text.proportional ? m.sp_ : 0.0;
      ForEachChar(line, [&](TextChar c) {
        if (const char32_t code = ShownCode(c, false)) chars.push_back({code, x - MinX(m, c), h * kVectorBaseline});
        x += m.Advance(c);
      });
      if (text.decoration == 1 || text.decoration == 2) {
        const double y = text.decoration == 2 ? h : 0.0;
        Underline(ctx, colorClass, origin + Turned(text.angle, 0, y), origin + Turned(text.angle, x, y));
      }
    } else {
      origin = text.refPoint + Turned(text.angle, index * text.CharWidthMm() * text.lineSpacing,
                                      m.AlignmentOffset(m.LineWidth(line), true));
      const double step = text.proportional ? m.sp_ : h;
      double y = 0;
      ForEachChar(line, [&](TextChar c) {
        y -= step;
        if (const char32_t code = ShownCode(c, false)) chars.push_back({code, 0, y + h * kVectorBaseline});
      });
    }
    TextElement(ctx, text, classes, family, h, origin, xScale, chars);
    ++index;
  });
  if (text.decoration == 3) FrameOf(ctx, colorClass, text.GetCornerPoints());
}

void WriteTrueTypeText(ExportContext& ctx, const DText& text, const std::string& colorClass) {
  const double h = std::fabs(text.height);
  const std::string classes = "win" + colorClass;
  // Laid out large enough for a usable font whatever the height, then
  // placed in millimetres.
  const double scale = h > 0 ? std::clamp(kLayoutPixels / h, 1.0, 1e4) : 1.0;
  std::vector<Placed> chars;
  PlaceTrueTypeText(text, scale, [&](std::string_view line, std::span<const VPt> pens, const TrueTypeFontMeasures& font) {
    chars.clear();
    size_t i = 0;
    // Pens stand at the bottom of the cells; SVG places baselines.
    ForEachChar(line, [&](TextChar c) {
      if (i >= pens.size()) return;
      const VPt offset = pens[i++] - pens[0];
      const double x = offset.x * text.angle.Cos() + offset.y * text.angle.Sin();
      const double y = -offset.x * text.angle.Sin() + offset.y * text.angle.Cos();
      if (const char32_t code = ShownCode(c, true)) chars.push_back({code, x, y + font.descent});
    });
    if (pens.empty() || chars.empty()) return;
    const double stretch = font.stretch > 0 && std::isfinite(font.stretch) ? font.stretch : 1.0;
    Sink& out = ctx.sink;
    out << "<text class='" << classes << "' font-family='\"";
    out.Escaped(text.fontName) << "\", sans-serif' font-style='" << (text.italic ? "italic" : "normal")
                               << "' font-size='";
    out.Size(font.em) << "' xml:space='preserve' transform='translate(";
    ctx.Point(pens[0], ',');
    out << ") rotate(";
    out.Number(-text.angle.Degrees()) << ") scale(";
    out.Number(stretch, 4) << ",1)'>";
    PlacedSpans(ctx, chars, stretch);
    out << "</text>\n";
  });
  if (text.decoration != 0) {
    const TextCorners c = text.GetCornerPoints();
    if (text.decoration == 1) Underline(ctx, colorClass, c[0], c[1]);
    if (text.decoration == 2) Underline(ctx, colorClass, c[2], c[3]);
    if (text.decoration == 3) FrameOf(ctx, colorClass, c);
  }
}

}  // namespace

void WriteText(ExportContext& ctx, const DText& text, int16_t colorIndex) {
  if (text.text.IsEmpty() || text.trueType > 1) return;
  const int16_t index = colorIndex == -2 ? ctx.ObjectColorIndex(text) : colorIndex;
  const std::string colorClass = ColorClassName(ctx.PaletteColor(index), ColorForm::Stroke);
  if (text.trueType == 0)
    WriteVectorText(ctx, text, colorClass);
  else
    WriteTrueTypeText(ctx, text, colorClass);
}

void WriteFontDefs(ExportContext& ctx, const VectorFont& font, const char* family) {
  Sink& out = ctx.sink;
  out << "<defs>\n  <font horiz-adv-x='200'>\n    <font-face font-family='";
  out.Escaped(family) << "' units-per-em='200'></font-face>\n    <missing-glyph><path d=''/></missing-glyph>\n";
  for (int code = 0x20; code < 256; ++code) {
    const auto strokes = font.GlyphStrokes(static_cast<unsigned char>(code));
    if (strokes.empty()) continue;
    const char32_t unicode = cp1250::ToUnicode(static_cast<unsigned char>(code));
    if (!IsXmlChar(unicode) || unicode < 0x20) continue;
    out << "    <glyph unicode='";
    out.CodePoint(unicode) << "' d='";
    StrokeWalker walker(strokes);
    StrokeWalker::Step step;
    while (walker.Next(step)) {
      if (step.code != VectorFont::LineTo) out << 'M' << std::to_string(step.x) << ' ' << std::to_string(step.y - kBaselineUnits) << ' ';
      if (step.code != VectorFont::MoveTo)
        out << 'L' << std::to_string(step.x) << ' ' << std::to_string(step.y - kBaselineUnits) << ' ';
    }
    out << "'/>\n";
  }
  out << ReadTemplate(ctx.templateFolder, "svgsfon.xss");
  out << "    </font>\n  </defs>\n";
}

}  // namespace svg

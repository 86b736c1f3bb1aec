#include "document/svg/svg_shapes.h"

#include <cmath>
#include <numbers>
#include <string>

#include "annotation/dimension/d_dimension.h"
#include "annotation/dimension/dimension_geometry.h"
#include "document/svg/export_context.h"
#include "document/svg/svg_class_names.h"
#include "document/svg/svg_texts.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"

namespace svg {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// Stroke width added to a line's own width: a line of width 0 is the
// thinnest a plotter draws.
constexpr double kThinnest = 0.5;

// What every stroked element carries: its line-type and colour classes and
// its stroke width.
struct Stroke {
  std::string classes;
  double width = kThinnest;
};

Stroke StrokeOf(ExportContext& ctx, const DCommonLine& object) {
  const char* lineType = object.lineType.Value();
  const double* width = object.width.Value();
  Stroke stroke;
  stroke.classes = LineTypeClassName(lineType ? static_cast<unsigned char>(*lineType) : 0) + ' ' +
                   ColorClassName(ctx.ObjectColor(object), ColorForm::Stroke);
  const double own = width && std::isfinite(*width) ? std::fabs(*width) : 0.0;
  stroke.width = own + kThinnest;
  return stroke;
}

// The thin solid stroke of dimension parts.
Stroke DimensionStroke(ExportContext& ctx, const DDimension& dimension) {
  return Stroke{LineTypeClassName(0) + ' ' + ColorClassName(ctx.ObjectColor(dimension), ColorForm::Stroke), kThinnest};
}

void Segment(ExportContext& ctx, const Stroke& stroke, const VPt& from, const VPt& to) {
  Sink& out = ctx.sink;
  out << "<polyline class='" << stroke.classes << "' stroke-width='";
  out.Size(stroke.width) << "' points='";
  ctx.Point(from);
  out << ' ';
  ctx.Point(to);
  out << "'/>\n";
}

// A conic: centre, semi-axes along its own axes, inclination; angles are
// parametric (radians), running counter-clockwise.
struct Conic {
  VPt centre;
  double rx = 0, ry = 0;
  double inclination = 0;  // radians
  VPt At(double t) const {
    const double x = rx * std::cos(t), y = ry * std::sin(t);
    const double c = std::cos(inclination), s = std::sin(inclination);
    return VPt(centre.x + x * c - y * s, centre.y + x * s + y * c);
  }
};

// How much of its conic an arc covers. Ends a whole turn apart make the
// whole conic; equal ends an empty arc, of which the screen shows a single
// point and the export nothing but its radius lines.
enum class Span { Part, Whole, Empty };

Span SpanOf(double startDegrees, double endDegrees) {
  const double sweep = endDegrees - startDegrees;
  if (sweep == 0.0) return Span::Empty;
  return sweep == 360.0 ? Span::Whole : Span::Part;
}

// The arc from t0 over sweep (radians, in (0, 2 pi)); arcs over a half turn
// are split, so that no renderer has to choose between two arcs whose ends
// print alike.
void ArcPath(ExportContext& ctx, const Conic& conic, double t0, double sweep, bool chord) {
  Sink& out = ctx.sink;
  const int pieces = sweep > std::numbers::pi ? 2 : 1;
  out << "<path d='M";
  ctx.Point(conic.At(t0), ',');
  for (int i = 1; i <= pieces; ++i) {
    out << " A";
    out.Size(conic.rx) << ',';
    out.Size(conic.ry) << ' ';
    out.Number(-conic.inclination / kDegree) << " 0,0 ";
    ctx.Point(conic.At(t0 + sweep * i / pieces), ',');
  }
  if (chord) out << " z";
  out << '\'';
}

void WriteConic(ExportContext& ctx, const Stroke& stroke, const Conic& conic, double t0, double t1, Span span,
                char cutOut, bool chord) {
  Sink& out = ctx.sink;
  if (span == Span::Empty) {
    if (cutOut & 3) Segment(ctx, stroke, conic.centre, conic.At(t0));
    return;
  }
  if (span == Span::Whole) {
    if (conic.rx == conic.ry && conic.inclination == 0) {
      out << "<circle cx='";
      out.Number(ctx.X(conic.centre)) << "' cy='";
      out.Number(ctx.Y(conic.centre)) << "' r='";
      out.Size(conic.rx);
    } else {
      out << "<ellipse transform='translate(";
      ctx.Point(conic.centre, ',');
      out << ") rotate(";
      out.Number(-conic.inclination / kDegree) << ")' rx='";
      out.Size(conic.rx) << "' ry='";
      out.Size(conic.ry);
    }
    out << "' class='" << stroke.classes << "' stroke-width='";
    out.Size(stroke.width) << "'/>\n";
    return;
  }
  double sweep = std::fmod(t1 - t0, 2 * std::numbers::pi);
  if (!(sweep > 0)) sweep += 2 * std::numbers::pi;
  if (!std::isfinite(sweep)) return;
  ArcPath(ctx, conic, t0, sweep, chord);
  out << " class='" << stroke.classes << "' stroke-width='";
  out.Size(stroke.width) << "'/>\n";
  if (cutOut & 1) Segment(ctx, stroke, conic.centre, conic.At(t0));
  if (cutOut & 2) Segment(ctx, stroke, conic.centre, conic.At(t0 + sweep));
}

Conic CircleConic(const VPt& centre, double radius) {
  Conic conic;
  conic.centre = centre;
  conic.rx = conic.ry = radius;
  return conic;
}

void Mark(ExportContext& ctx, const DDimension& dimension, const Stroke& stroke, const dimension::Mark& mark) {
  if (!mark.exists) return;
  Sink& out = ctx.sink;
  switch (mark.kind) {
    case 0:
      Segment(ctx, stroke, mark.tip, mark.a);
      Segment(ctx, stroke, mark.tip, mark.b);
      break;
    case 1: {
      const owl::TColor color = ctx.ObjectColor(dimension);
      out << "<polygon class='" << ColorClassName(color, ColorForm::Stroke) << ' '
          << ColorClassName(color, ColorForm::Fill) << "' points='";
      ctx.Point(mark.a, ',');
      out << ' ';
      ctx.Point(mark.tip, ',');
      out << ' ';
      ctx.Point(mark.b, ',');
      out << "'/>\n";
      break;
    }
    case 2: Segment(ctx, stroke, mark.a, mark.b); break;
    case 3: WriteConic(ctx, stroke, CircleConic(mark.tip, mark.radius), 0, 0, Span::Whole, 0, false); break;
    default: break;
  }
}

}  // namespace

void WriteLine(ExportContext& ctx, const DLine& line) { Segment(ctx, StrokeOf(ctx, line), line.t1, line.t2); }

void WriteCircle(ExportContext& ctx, const DCircle& circle) {
  WriteConic(ctx, StrokeOf(ctx, circle), CircleConic(circle.centre, circle.radius), circle.start.Radians(),
             circle.end.Radians(), SpanOf(circle.start.Degrees(), circle.end.Degrees()), circle.cutOut,
             circle.chord != 0);
}

void WriteEllipse(ExportContext& ctx, const DEllipse& ellipse) {
  Conic conic;
  conic.centre = ellipse.centre;
  conic.rx = ellipse.a;
  conic.ry = ellipse.b;
  conic.inclination = ellipse.rotation.Radians();
  // The arc's ends are the ellipse's points at its polar angles: their
  // parametric angles place them on the curve.
  double t0 = ellipse.ParametricAngle(ellipse.start);
  double t1 = ellipse.ParametricAngle(ellipse.end);
  if (ellipse.end.Degrees() - ellipse.start.Degrees() >= 360.0) t1 = t0 + 2 * std::numbers::pi;
  WriteConic(ctx, StrokeOf(ctx, ellipse), conic, t0, t1, SpanOf(ellipse.start.Degrees(), ellipse.end.Degrees()),
             ellipse.cutOut, ellipse.chord != 0);
}

void WriteDimension(ExportContext& ctx, const DDimension& dimension) {
  const dimension::Geometry g = dimension::Compute(dimension);
  const Stroke stroke = DimensionStroke(ctx, dimension);
  if (g.angular)
    WriteConic(ctx, stroke, CircleConic(dimension.refPoint, g.radius), g.arcStart, g.arcEnd, Span::Part, 0, false);
  else
    Segment(ctx, stroke, g.lineStart, g.lineEnd);
  for (const dimension::ExtensionLine& line : g.extensionLines)
    if (line.exists) Segment(ctx, stroke, line.outer, line.inner);
  for (int i = 0; i < 2; ++i)
    Mark(ctx, dimension, stroke, dimension::ComputeMark(dimension, g, i, dimension::MarkUse::Drawing));
  // The value text is written from a copy placed in the drawing and
  // coloured like the dimension; the dimension itself stays untouched.
  DText text(dimension.text);
  text.refPoint = dimension.refPoint + text.refPoint;
  WriteText(ctx, text, ctx.ObjectColorIndex(dimension));
}

}  // namespace svg

/*
 * Turns model objects into DXF group pairs through DxfOutput. WriteObjects filters a block's
 * members and WriteObject dispatches each one by its dynamic type. StyleOf compares the object's
 * colour and line type with those of its first group. Circles, ellipses and dimensions are broken
 * into calls to Line, Arc, Solid and Text, which each drop values that are not finite. byBlock_ is
 * the one piece of shared state: it is set only during WriteBlockDefinition and forces colour 0 on
 * everything written in that time.
 */
#include "document/dxf/dxf_entity_writer.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "annotation/dimension/d_dimension.h"
#include "annotation/dimension/dimension_geometry.h"
#include "annotation/fonts/font_list_element.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_markup.h"
#include "document/dxf/dxf_output.h"
#include "document/dxf/dxf_text_markup.h"
#include "model/blocks/x_block.h"
#include "model/groups/group.h"
#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/properties/property_ids.h"

namespace {

constexpr double kPi = std::numbers::pi;

bool Finite(double v) { return std::isfinite(v); }
bool Finite(const VPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Turns a vector counter-clockwise: (1, 0) turned by pi/2 gives (0, 1) up to rounding.
VPt Turned(const VPt& v, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return VPt(v.x * c - v.y * s, v.x * s + v.y * c);
}

VPt OnCircle(const VPt& centre, double radius, double radians) {
  return centre + VPt(radius * std::cos(radians), radius * std::sin(radians));
}

// The slant of an italic text as DXF's oblique angle, from the upright: a
// vector font leans its glyphs by the cosine of its slant per height, and
// not at all for a slant of 0.
double ObliqueDegrees(const DText& text) {
  if (!text.italic) return 0.0;
  const double slant = text.fontElement && !text.IsTrueType() ? text.fontElement->slant.Degrees()
                                                               : FontListElement::DefaultSlant;
  if (slant == 0.0) return 0.0;
  // The oblique angle is atan(cos(slant)): a slant of 60 degrees gives atan(0.5), about 26.57
  // degrees.
  const double degrees = std::atan(std::cos(slant * kPi / 180)) * 180 / kPi;
  return std::isfinite(degrees) ? degrees : 0.0;
}

// Degrees brought into [0, 360).
double Normalized(double degrees) {
  // fmod keeps the sign of its first argument, so -30 becomes 330 and 725 becomes 5.
  double result = std::fmod(degrees, 360.0);
  if (result < 0) result += 360.0;
  return result;
}

}  // namespace

VPt DxfEntityWriter::BasePoint(const DBlock& block) {
  // Any class derived from DRefPoint counts, because the test is a dynamic_cast.
  for (const DObject* member = block.First(); member; member = member->Next())
    if (const auto* point = dynamic_cast<const DRefPoint*>(member)) return point->point;
  return VPt(0, 0);
}

int DxfEntityWriter::ColorNumber(int paletteIndex) {
  // Index 0 gives 1 and 254 gives 255; 255 wraps back to 1, and -1 becomes -1 + 255 + 1 = 255.
  const int wrapped = paletteIndex % 255;
  return (wrapped < 0 ? wrapped + 255 : wrapped) + 1;
}

const char* DxfEntityWriter::LineTypeName(int lineType) {
  switch (lineType) {
    case 1: return "DASH";
    case 2: return "DOT";
    case 3: return "DASHDOT";
    case 4: return "DASHDOTDOT";
    default: return "CONTINUOUS";
  }
}

DxfStyle DxfEntityWriter::StyleOf(const DObject& object) const {
  DxfStyle style;
  style.layer = &layerName_(object);
  // The object's first group stands for its layer; without groups the layer's colour counts as 1
  // and its line type as 0.
  const Group* layer = object.Groups().Count() > 0 ? static_cast<const Group*>(object.Groups()[0]) : nullptr;
  const auto* layerColor = layer ? static_cast<const int16_t*>(layer->GetProperty(prop::GroupColor.id)) : nullptr;
  const int layerNumber = layerColor ? ColorNumber(*layerColor) : 1;
  // ColorValue is reached through a non-const reference.
  const int number = ColorNumber(*const_cast<DObject&>(object).ColorValue());
  // Colour is written only where it differs: palette index 3 on a layer of index 3 gives 4 for
  // both, so no group 62 follows.
  if (number != layerNumber) style.color = number;
  if (const auto* line = dynamic_cast<const DCommonLine*>(&object)) {
    const auto* layerType = layer ? static_cast<const char*>(layer->GetProperty(prop::GroupLineType.id)) : nullptr;
    const std::string_view layerName = LineTypeName(layerType ? *layerType : 0);
    // The comparison is by name, so two different line types that both map to CONTINUOUS, such as
    // 0 and 7, count as equal.
    if (layerName != LineTypeName(*line->lineType.Value())) style.lineType = *line->lineType.Value();
  }
  // Inside a block definition the colour is 0 even when it matched the layer's.
  if (byBlock_) style.color = 0;
  return style;
}

// Pairs come in the order 0, 8, then 6 and 62 only when set.
void DxfEntityWriter::Begin(const char* entity, const DxfStyle& style) {
  out_.String(0, entity);
  out_.String(8, *style.layer);
  if (style.lineType >= 0) out_.String(6, LineTypeName(style.lineType));
  if (style.color >= 0) out_.Int(62, style.color);
}

void DxfEntityWriter::WriteObjects(const DBlock& block) {
  for (const DObject* member = block.First(); member; member = member->Next()) {
    // Dead objects, objects flagged NotSaved and invisible objects produce nothing, and nested
    // blocks are not entered either.
    if (!member->IsLive() || (member->flags & DObject::NotSaved) != 0 || !member->IsVisible()) continue;
    WriteObject(*member);
  }
}

void DxfEntityWriter::WriteBlockDefinition(const DBlock& block) {
  // Only objects written during this call get colour 0.
  byBlock_ = true;
  WriteObjects(block);
  byBlock_ = false;
}

void DxfEntityWriter::WriteObject(const DObject& object) {
  // The first matching cast wins. Kinds not tested here are written only when they are blocks,
  // whose members are then written in place.
  if (const auto* symbol = dynamic_cast<const DSymbol*>(&object)) return Insert(*symbol);
  if (const auto* line = dynamic_cast<const DLine*>(&object)) return Line(line->t1, line->t2, StyleOf(*line));
  if (const auto* circle = dynamic_cast<const DCircle*>(&object)) return Circle(*circle);
  if (const auto* ellipse = dynamic_cast<const DEllipse*>(&object)) return Ellipse(*ellipse);
  if (const auto* text = dynamic_cast<const DText*>(&object)) return Text(*text, StyleOf(*text));
  if (const auto* dimension = dynamic_cast<const DDimension*>(&object)) return Dimension(*dimension);
  if (const DBlock* nested = object.AsBlock()) WriteObjects(*nested);
}

void DxfEntityWriter::Insert(const DSymbol& symbol) {
  const XBlock* block = symbol.Block();
  const std::string* name = block ? blockName_(*block) : nullptr;
  // A symbol whose block gets no name writes nothing.
  if (!name) return;
  // The block's base point B lands where the symbol places its base Q.
  const VPt b = BasePoint(*block) - symbol.base;
  // Example: block base (5, 0) and symbol base (2, 0) give b = (3, 0); at scale 2 and 90 degrees
  // it turns to (0, 6), so a symbol at (10, 10) writes (10, 16).
  const VPt at =
      symbol.position + Turned(VPt(b.x * symbol.scaleX, b.y * symbol.scaleY), symbol.rotation.Radians());
  if (!Finite(at) || !Finite(symbol.scaleX) || !Finite(symbol.scaleY) || !Finite(symbol.rotation.Degrees())) return;
  DxfStyle style = StyleOf(symbol);
  // INSERT pairs are written by hand below, without group 6.
  style.lineType = -1;
  out_.String(0, "INSERT");
  out_.String(8, *style.layer);
  if (style.color >= 0) out_.Int(62, style.color);
  out_.String(2, *name);
  out_.Point(0, at);
  out_.Real(41, symbol.scaleX);
  out_.Real(42, symbol.scaleY);
  out_.Real(50, symbol.rotation.Degrees());
}

void DxfEntityWriter::Line(const VPt& from, const VPt& to, const DxfStyle& style) {
  if (!Finite(from) || !Finite(to)) return;
  Begin("LINE", style);
  out_.Point(0, from);
  out_.Point(1, to);
}

void DxfEntityWriter::Arc(const VPt& centre, double radius, double startDegrees, double endDegrees,
                          const DxfStyle& style) {
  if (!Finite(centre) || !Finite(radius) || !Finite(startDegrees) || !Finite(endDegrees)) return;
  // Only exactly 0 and 360 make a CIRCLE; any other pair of angles gives an ARC.
  const bool whole = startDegrees == 0 && endDegrees == 360;
  Begin(whole ? "CIRCLE" : "ARC", style);
  out_.Point(0, centre);
  // The radius is written without its sign.
  out_.Real(40, std::fabs(radius));
  if (whole) return;
  out_.Real(50, startDegrees);
  out_.Real(51, endDegrees);
}

void DxfEntityWriter::Circle(const DCircle& circle) {
  const DxfStyle style = StyleOf(circle);
  if (!Finite(circle.radius) || !Finite(circle.start.Degrees()) || !Finite(circle.end.Degrees())) return;
  // Equal ends make an empty arc, a point on the screen; as an ARC other
  // programs, and this one reading it back, would take it for nothing or
  // for a whole circle.
  if (circle.start.Degrees() != circle.end.Degrees())
    Arc(circle.centre, circle.radius, circle.start.Degrees(), circle.end.Degrees(), style);
  if (!circle.cutOut && !circle.chord) return;
  const VPt start = OnCircle(circle.centre, circle.radius, circle.start.Radians());
  const VPt end = OnCircle(circle.centre, circle.radius, circle.end.Radians());
  // Bit 1 of cutOut adds the radius line to the start and bit 2 the one to the end; chord joins
  // start and end.
  if (circle.cutOut & 1) Line(circle.centre, start, style);
  if (circle.cutOut & 2) Line(circle.centre, end, style);
  if (circle.chord) Line(start, end, style);
}

void DxfEntityWriter::Ellipse(const DEllipse& ellipse) {
  const DxfStyle style = StyleOf(ellipse);
  double a = std::fabs(ellipse.a), b = std::fabs(ellipse.b);
  double rotation = ellipse.rotation.Radians();
  if (!Finite(ellipse.centre) || !Finite(a) || !Finite(b) || !Finite(rotation) ||
      !Finite(ellipse.start.Radians()) || !Finite(ellipse.end.Radians()))
    return;
  // The parameter of the point at a polar angle; an end of 2 pi stays.
  auto parameter = [&](double polar) {
    // Without this, atan2 would fold 2 pi to about 0 and the arc's end would land on its start.
    if (std::fabs(polar - 2 * kPi) <= 1e-6) return polar;
    // The parameter t satisfies tan t = a tan(polar) / b: with a = 2, b = 1 and a polar angle of
    // 45 degrees, t = atan2(1.414, 0.707), about 63.43 degrees.
    return std::atan2(a * std::sin(polar), b * std::cos(polar));
  };
  double t1 = parameter(ellipse.start.Radians()), t2 = parameter(ellipse.end.Radians());
  auto point = [&](double t) { return ellipse.centre + Turned(VPt(a * std::cos(t), b * std::sin(t)), rotation); };
  const VPt from = point(t1), to = point(t2);
  // Only the curve is skipped; the radius lines and chord below still follow.
  if (ellipse.start.Degrees() == ellipse.end.Degrees()) {
    // Empty, as an empty arc of a circle.
  } else if (a == 0 || b == 0) {
    // Flat: a line along the axis that is left.
    const VPt half = Turned(a == 0 ? VPt(0, b) : VPt(a, 0), rotation);
    Line(ellipse.centre - half, ellipse.centre + half, style);
  } else {
    // DXF wants the major axis and a ratio of at most 1; with b the longer
    // axis it is the major one, and parameters count from it.
    VPt major = Turned(VPt(a, 0), rotation);
    double ratio = b / a, s = t1, e = t2;
    // Example: with a = 1, b = 3 and rotation 0 the major axis is (0, 3) and the ratio is 1/3;
    // shifting by pi/2 moves the parameter of the top point from pi/2 to 0.
    if (b > a) {
      major = Turned(VPt(0, b), rotation);
      ratio = a / b;
      s -= kPi / 2;
      e -= kPi / 2;
    }
    out_.String(0, "ELLIPSE");
    // Begin is not used because the subclass markers must sit between the pairs it writes.
    out_.String(100, "AcDbEntity");
    out_.String(8, *style.layer);
    if (style.lineType >= 0) out_.String(6, LineTypeName(style.lineType));
    if (style.color >= 0) out_.Int(62, style.color);
    out_.String(100, "AcDbEllipse");
    out_.Point(0, ellipse.centre);
    out_.Point(1, major);
    out_.Real(40, ratio);
    out_.Real(41, s);
    out_.Real(42, e);
  }
  if (ellipse.cutOut & 1) Line(ellipse.centre, from, style);
  if (ellipse.cutOut & 2) Line(ellipse.centre, to, style);
  if (ellipse.chord) Line(from, to, style);
}

void DxfEntityWriter::Text(const DText& text, const DxfStyle& style) {
  if (!Finite(text.refPoint) || !Finite(text.height) || !Finite(text.angle.Degrees()) || !Finite(text.lineSpacing))
    return;
  // TrueType texts break at CR or LF, other texts only at CR.
  const LineBreaks breaks = text.IsTrueType() ? LineBreaks::CarriageReturnOrLineFeed : LineBreaks::CarriageReturn;
  const double pitch = text.height * text.lineSpacing;
  int index = 0;
  // One TEXT per line, at the line's origin: DXF texts hold one line.
  ForEachLine(ShownText(text.text.CStr()), breaks, [&](std::string_view line) {
    // Example: height 5 and spacing 1.5 give a pitch of 7.5, so the third line (index 2) stands 15
    // below the reference point along the turned y axis.
    const VPt at = text.refPoint + Turned(VPt(0, -index * pitch), text.angle.Radians());
    ++index;
    // Colour is kept out of Begin here and written last, as group 62 after group 73.
    Begin("TEXT", DxfStyle{style.layer, -1, -1});
    // Only decorations 1 and 2 are passed on; any other value counts as 0.
    out_.String(1, ProgramLineToDxf(line, text.decoration == 1 || text.decoration == 2 ? text.decoration : 0));
    out_.Point(0, at);
    // The second alignment point is written only for texts that are not left-aligned.
    if (text.alignment != 0) out_.Point(1, at);
    out_.Real(40, text.height);
    out_.Real(50, text.angle.Degrees());
    if (const double oblique = ObliqueDegrees(text); oblique != 0.0) out_.Real(51, oblique);
    // Alignments 0 to 3 map to 72 values 0, 2, 1 and 1; any other alignment writes no group 72.
    if (text.alignment == 0) out_.Int(72, 0);
    if (text.alignment == 1) out_.Int(72, 2);
    // A fitted text is laid out centred, so other programs centre it too.
    if (text.alignment == 2 || text.alignment == 3) out_.Int(72, 1);
    out_.Int(73, 0);
    if (style.color >= 0) out_.Int(62, style.color);
  });
}

void DxfEntityWriter::Solid(const VPt corners[4], const DxfStyle& style) {
  for (int i = 0; i < 4; ++i)
    if (!Finite(corners[i])) return;
  out_.String(0, "SOLID");
  out_.String(8, *style.layer);
  if (style.color >= 0) out_.Int(62, style.color);
  // Corners are written in the order given; Dimension repeats b as the fourth corner, which makes
  // a triangle.
  for (int i = 0; i < 4; ++i) out_.Point(i, corners[i]);
}

void DxfEntityWriter::Dimension(const DDimension& dimension) {
  DxfStyle style = StyleOf(dimension);
  // A dimension is drawn solid whatever its layer's line type; its lines,
  // arcs and mark circles say so rather than take the layer's.
  style.lineType = 0;
  const dimension::Geometry g = dimension::Compute(dimension);
  if (g.angular) {
    // A zero or non-finite radius writes no arc, but the extension lines, marks and text still
    // follow.
    if (g.radius != 0 && Finite(g.radius))
      Arc(dimension.refPoint, g.radius, Normalized(g.arcStart * 180 / kPi), Normalized(g.arcEnd * 180 / kPi), style);
  } else {
    Line(g.lineStart, g.lineEnd, style);
  }
  for (const dimension::ExtensionLine& line : g.extensionLines)
    if (line.exists) Line(line.outer, line.inner, style);
  for (int i = 0; i < 2; ++i) {
    const dimension::Mark mark = dimension::ComputeMark(dimension, g, i, dimension::MarkUse::Drawing);
    if (!mark.exists) continue;
    // Kind 0 writes two lines from the tip, 1 a filled triangle, 2 one line from a to b and 3 a
    // whole circle around the tip; any other kind writes nothing.
    switch (mark.kind) {
      case 0:
        Line(mark.tip, mark.a, style);
        Line(mark.tip, mark.b, style);
        break;
      case 1: {
        const VPt corners[4] = {mark.a, mark.tip, mark.b, mark.b};
        Solid(corners, style);
        break;
      }
      case 2: Line(mark.a, mark.b, style); break;
      case 3: Arc(mark.tip, mark.radius, 0, 360, style); break;
      default: break;
    }
  }
  // The value text stands at an offset from the dimension's point and
  // takes the dimension's layer and colour.
  DText text(dimension.text);
  text.refPoint = text.refPoint + dimension.refPoint;
  Text(text, style);
}

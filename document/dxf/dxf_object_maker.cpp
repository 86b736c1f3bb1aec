#include "document/dxf/dxf_object_maker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "annotation/fonts/font_lists.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/text/d_text.h"
#include "document/constr_doc.h"
#include "document/dxf/dxf_drawing_index.h"
#include "document/dxf/dxf_entity.h"
#include "document/dxf/dxf_pair_reader.h"
#include "document/dxf/dxf_text_encoding.h"
#include "document/dxf/dxf_text_markup.h"
#include "model/blocks/x_block.h"
#include "model/catalog/object_supervisor.h"
#include "model/contour/contour_part.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_common_line.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_line.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/palette/color_palette.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

VPt MirroredIf(bool mirrored, const VPt& p) { return mirrored ? VPt(-p.x, p.y) : p; }

// An angle in degrees brought into [0, 360).
double Normalized(double degrees) {
  double result = std::fmod(degrees, 360.0);
  if (result < 0) result += 360.0;
  return result;
}

// The polar angle of the ellipse point at parameter t: a parameter within
// 1e-6 of 2 pi stays.
Angle EllipseAngle(double t, double ratio) {
  if (std::fabs(t - kTwoPi) <= 1e-6) return Angle(360.0, true);
  return Angle(std::atan2(std::fabs(ratio) * std::sin(t), std::cos(t)), false);
}

// How far the baseline of a TEXT lies above its alignment point, in text
// heights, for DXF's horizontal (72) and vertical (73) justification.
// Aligned and fitted texts stand on their baseline; "middle" (72 = 4)
// centres the whole height, descenders (a third of the height) included.
double BaselineRise(int horizontal, int vertical) {
  constexpr double descender = 1.0 / 3.0;
  if (horizontal == 3 || horizontal == 5) return 0;
  if (horizontal == 4) return (1 + descender) / 2 - 1;
  switch (vertical) {
    case 1: return descender;  // bottom
    case 2: return -0.5;       // middle
    case 3: return -1;         // top
    default: return 0;         // baseline
  }
}

}  // namespace

int DxfObjectMaker::PaletteIndex(int64_t dxfColor, int paletteSize) {
  if (paletteSize <= 0 || dxfColor < 1 || dxfColor > 255) return -1;
  return static_cast<int>((dxfColor - 1) % paletteSize);
}

int DxfObjectMaker::LineTypeIndex(std::string_view name) {
  name = TrimBlanks(name);
  if (EqualsNoCase(name, "BYLAYER") || EqualsNoCase(name, "BYBLOCK")) return -1;
  if (EqualsNoCase(name, "HIDDEN") || EqualsNoCase(name, "DASHED") || EqualsNoCase(name, "DASH")) return 1;
  if (EqualsNoCase(name, "DOT")) return 2;
  if (EqualsNoCase(name, "DASHDOT")) return 3;
  if (EqualsNoCase(name, "DASHDOTDOT") || EqualsNoCase(name, "DIVIDE")) return 4;
  return 0;  // CONTINUOUS and every name not known
}

template <class T>
void DxfObjectMaker::Settle(T& object, const DxfEntity& e, int16_t ownColor) {
  object.color.SetOwn(ownColor);
  if (Group* layer = index_.Layer(e.layer)) object.AddToGroup(typeid(T), layer, CurrentSupervisor());
  const int color = e.hasColor ? PaletteIndex(e.color, doc_.palette.Count()) : -1;
  if (color >= 0) object.color.SetOwn(static_cast<int16_t>(color));
  if constexpr (std::is_base_of_v<DCommonLine, T>) {
    const int lineType = e.lineType.empty() ? -1 : LineTypeIndex(e.lineType);
    if (lineType >= 0) object.lineType.SetOwn(static_cast<char>(lineType));
  }
}

std::unique_ptr<DObject> DxfObjectMaker::Make(std::string_view kind, const DxfEntity& e) {
  if (EqualsNoCase(kind, "LINE")) return Line(e);
  if (EqualsNoCase(kind, "CIRCLE")) return Circle(e, false);
  if (EqualsNoCase(kind, "ARC")) return Circle(e, true);
  if (EqualsNoCase(kind, "ELLIPSE")) return Ellipse(e);
  if (EqualsNoCase(kind, "TEXT")) return Text(e);
  if (EqualsNoCase(kind, "INSERT")) return Insert(e);
  if (EqualsNoCase(kind, "DIMENSION")) return Dimension(e);
  if (EqualsNoCase(kind, "POINT")) return Point(e);
  if (EqualsNoCase(kind, "TRACE") || EqualsNoCase(kind, "SOLID")) return Solid(e);
  return nullptr;
}

void DxfObjectMaker::AddTo(DBlock& block, std::string_view kind, const DxfEntity& e) {
  if (!EqualsNoCase(kind, "INSERT")) {
    if (std::unique_ptr<DObject> object = Make(kind, e)) block.Add(std::move(object));
    return;
  }
  // Cells on the same spot would draw the block over itself: a spacing of
  // 0 leaves one column or row.
  const double columnSpacing = e.Real(44), rowSpacing = e.Real(45);
  const long askedColumns = columnSpacing == 0 ? 1 : std::max<long>(e.Int(70, 1), 1);
  const long askedRows = rowSpacing == 0 ? 1 : std::max<long>(e.Int(71, 1), 1);
  // What the file has left: whole rows, and always the first cell.
  const long columns = std::min(askedColumns, cellsLeft_ + 1);
  const long rows = std::min(askedRows, (cellsLeft_ + 1) / columns);
  cellsLeft_ -= columns * rows - 1;
  cellsLeftOut_ += askedColumns * askedRows - columns * rows;
  // The grid turns with the insert, in the plane the extrusion gives.
  const double radians = e.Real(50) * std::numbers::pi / 180.0;
  for (long row = 0; row < rows; ++row) {
    for (long column = 0; column < columns; ++column) {
      std::unique_ptr<DObject> object = Insert(e);
      if (!object) return;
      const double x = column * columnSpacing, y = row * rowSpacing;
      const VPt step(x * std::cos(radians) - y * std::sin(radians), x * std::sin(radians) + y * std::cos(radians));
      auto& symbol = static_cast<DSymbol&>(*object);
      symbol.position = symbol.position + MirroredIf(e.Mirrored(), step);
      block.Add(std::move(object));
    }
  }
}

std::unique_ptr<DObject> DxfObjectMaker::Line(const DxfEntity& e) {
  auto line = std::make_unique<DLine>(e.Point(0), e.Point(1));
  Settle(*line, e, 0);
  return line;
}

std::unique_ptr<DObject> DxfObjectMaker::Circle(const DxfEntity& e, bool arc) {
  if (e.Bad(40)) return nullptr;
  auto circle = std::make_unique<DCircle>();
  circle->centre = MirroredIf(e.Mirrored(), e.Point(0));
  circle->radius = std::fabs(e.Real(40));
  circle->start = Angle(0.0, true);
  circle->end = Angle(360.0, true);
  if (arc) {
    double start = e.Real(50), end = e.Real(51);
    if (e.Mirrored()) {
      const double mirroredStart = 180.0 - end;
      end = 180.0 - start;
      start = mirroredStart;
    }
    // Ends that meet (modulo a turn) make the whole circle.
    if (std::fabs(std::remainder(end - start, 360.0)) > 1e-9) {
      circle->start = Angle(Normalized(start), true);
      circle->end = Angle(Normalized(end), true);
    }
  }
  Settle(*circle, e, 0);
  return circle;
}

std::unique_ptr<DObject> DxfObjectMaker::Ellipse(const DxfEntity& e) {
  if (e.Bad(11) || e.Bad(21) || e.Bad(40)) return nullptr;
  auto ellipse = std::make_unique<DEllipse>();
  const VPt axis = e.Point(1);
  const double ratio = e.Real(40, 1.0);
  ellipse->centre = e.Point(0);
  ellipse->a = std::hypot(axis.x, axis.y);
  ellipse->b = ellipse->a * std::fabs(ratio);
  ellipse->rotation = Angle(axis.x == 0 && axis.y == 0 ? 0.0 : std::atan2(axis.y, axis.x), false);
  double t1 = e.Real(41, 0.0), t2 = e.Real(42, kTwoPi);
  // Parameters count modulo a turn; ends that meet make the whole ellipse.
  if (std::fabs(std::remainder(t2 - t1, kTwoPi)) <= 1e-9) {
    t1 = 0;
    t2 = kTwoPi;
  } else if (e.Mirrored()) {
    // Counter-clockwise about -z is clockwise about z: the parameters turn.
    const double mirroredStart = -t2;
    t2 = -t1;
    t1 = mirroredStart;
  }
  ellipse->start = EllipseAngle(t1, ratio);
  ellipse->end = EllipseAngle(t2, ratio);
  Settle(*ellipse, e, 0);
  return ellipse;
}

std::unique_ptr<DObject> DxfObjectMaker::Text(const DxfEntity& e) {
  auto text = std::make_unique<DText>();
  const Info::TextInfo& defaults = doc_.textInfo;
  text->charWidth = defaults.charWidth;
  text->spacing = defaults.charSpacing;
  text->lineSpacing = defaults.lineSpacing;
  // DXF carries no pitch, direction or decoration: those come from the
  // drawing's text defaults, as for a text placed by hand.
  text->direction = defaults.direction;
  text->decoration = defaults.decoration;
  text->proportional = defaults.proportional != 0;
  text->trueType = defaults.type;
  text->SetFontName(defaults.CleanFontName().data());
  if (!text->IsTrueType()) text->fontElement = ObtainFontElement(text->fontName);
  text->height = e.Has(40) && e.Real(40) > 0 ? e.Real(40) : defaults.height;
  text->italic = e.Real(51) != 0;
  const DxfProgramText value = DxfTextToProgram(e.text, encoding_);
  text->text.Assign(value.text.c_str());
  if (value.decoration != 0) text->decoration = value.decoration;
  double angle = e.Real(50);

  // DXF's horizontal justification: 0 left, 1 centre, 2 right, 3 aligned,
  // 4 middle, 5 fit. Any justification places the text at the second
  // alignment point; aligned and fitted texts are centred between both.
  const int horizontal = e.Int(72), vertical = e.Int(73);
  VPt at = e.Point(0);
  if ((horizontal != 0 || vertical != 0) && e.HasPoint(1)) at = e.Point(1);
  switch (horizontal) {
    case 2: text->alignment = 1; break;
    case 1:
    case 4: text->alignment = 2; break;
    case 3:
    case 5:
      text->alignment = 2;
      if (e.HasPoint(1)) at = (e.Point(0) + e.Point(1)) / 2.0;
      break;
    default: break;
  }
  if (e.Mirrored()) {
    // Read from the other end: the mirrored baseline, left and right
    // swapped.
    at = MirroredIf(true, at);
    angle = -angle;
    if (text->alignment == 0) text->alignment = 1;
    else if (text->alignment == 1) text->alignment = 0;
  }
  // The program's texts stand on their baseline; DXF's can hang from the
  // alignment point by their bottom, middle or top, the height being the
  // capitals' and descenders reaching a third of it below the baseline.
  const double up = BaselineRise(horizontal, vertical) * text->height;
  const double radians = angle * std::numbers::pi / 180.0;
  at = at + VPt(-up * std::sin(radians), up * std::cos(radians));
  text->refPoint = at;
  text->angle = Angle(angle, true);
  Settle(*text, e, BlackIndex(&doc_.palette));
  return text;
}

std::unique_ptr<DObject> DxfObjectMaker::Insert(const DxfEntity& e) {
  if (e.Bad(41) || e.Bad(42) || e.Bad(50)) return nullptr;
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(index_.Block(e.name));
  double scaleX = e.Real(41, 1.0), scaleY = e.Real(42, 1.0), rotation = e.Real(50);
  if (scaleX == 0) scaleX = 1;
  if (scaleY == 0) scaleY = 1;
  if (e.Mirrored()) {
    scaleX = -scaleX;
    rotation = -rotation;
  }
  symbol->position = MirroredIf(e.Mirrored(), e.Point(0));
  symbol->scaleX = scaleX;
  symbol->scaleY = scaleY;
  symbol->rotation = Angle(rotation, true);
  Settle(*symbol, e, 0);
  return symbol;
}

std::unique_ptr<DObject> DxfObjectMaker::Dimension(const DxfEntity& e) {
  XBlock* block = index_.Block(e.name);
  if (!block) return nullptr;
  // The dimension's picture is its block, drawn where it stands: codes 41
  // and 42 are measures of the dimension, not factors.
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(block);
  Settle(*symbol, e, 0);
  return symbol;
}

std::unique_ptr<DObject> DxfObjectMaker::Solid(const DxfEntity& e) {
  // DXF gives the corners of a filled quadrilateral in zigzag order; the
  // outline runs second, first, third and, when it came, fourth corner.
  auto solid = std::make_unique<DSraf>();
  solid->fillType = DSraf::Solid;
  const bool mirrored = e.Mirrored();
  for (const int corner : {1, 0, 2})
    solid->contour.Append(std::make_unique<ContourPart>(MirroredIf(mirrored, e.Point(corner))));
  if (e.HasPoint(3)) solid->contour.Append(std::make_unique<ContourPart>(MirroredIf(mirrored, e.Point(3))));
  Settle(*solid, e, 0);
  return solid;
}

std::unique_ptr<DObject> DxfObjectMaker::Point(const DxfEntity& e) {
  auto point = std::make_unique<DRefPoint>(e.Point(0));
  Settle(*point, e, 0);
  return point;
}

std::unique_ptr<DObject> DxfObjectMaker::PolylineSegment(const DxfVertex& v1, const DxfVertex& v2,
                                                          const DxfEntity& polyline) {
  const double width = (v1.startWidth + v1.endWidth) / 2;
  // A bulge this small lifts the arc off its chord by less than a billionth
  // of the chord: the segment is the straight line it looks like. As an arc
  // its centre would lie so far away that the arc's points, taken from the
  // centre, lose the chord's precision, and the radius overflows.
  constexpr double kStraightBulge = 1e-9;
  if (std::fabs(v1.bulge) < kStraightBulge) {
    auto line = std::make_unique<DLine>(v1.at, v2.at);
    Settle(*line, polyline, 0);
    line->width.SetOwn(width);
    return line;
  }
  // Included angle theta = 4 atan |bulge|; the centre lies to the left of
  // the chord for a positive bulge.
  const double theta = 4 * std::atan(std::fabs(v1.bulge));
  const VPt chord = v2.at - v1.at;
  const double length = std::hypot(chord.x, chord.y);
  const double radius = std::fabs(length / (2 * std::sin(theta / 2)));
  const double direction = std::atan2(chord.y, chord.x);
  const double toCentre = (std::numbers::pi - theta) / 2;
  const double d = v1.bulge > 0 ? direction + toCentre : direction - toCentre;
  auto arc = std::make_unique<DCircle>();
  arc->centre = v1.at + VPt(radius * std::cos(d), radius * std::sin(d));
  arc->radius = radius;
  const Angle to1 = Angle::OfDirection(v1.at, arc->centre), to2 = Angle::OfDirection(v2.at, arc->centre);
  arc->start = v1.bulge > 0 ? to1 : to2;
  arc->end = v1.bulge > 0 ? to2 : to1;
  Settle(*arc, polyline, 0);
  arc->width.SetOwn(width);
  return arc;
}

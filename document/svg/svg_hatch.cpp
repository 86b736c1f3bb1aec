#include "document/svg/svg_hatch.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "document/svg/export_context.h"
#include "document/svg/svg_class_names.h"
#include "document/svg/svg_walk.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/point_transforms.h"
#include "model/virt_coord_system.h"

namespace svg {
namespace {

// The segment between a circular part's chord and its arc as a closed
// sub-path (the whole disk for a whole circle).
void SegmentPath(ExportContext& ctx, const CPCircle& part) {
  const auto at = [&](double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return VPt(part.centre.x + part.radius * std::cos(radians), part.centre.y + part.radius * std::sin(radians));
  };
  const double a0 = part.startAngle.Degrees();
  const double sweep = part.IsWholeCircle() ? 360.0 : part.endAngle.Degrees() - a0;
  // Halves at most, so that no arc is ambiguous; counter-clockwise is
  // sweep flag 0 with y pointing down.
  const int pieces = std::fabs(sweep) > 180.0 ? 2 : 1;
  Sink& out = ctx.sink;
  out << " M";
  ctx.Point(at(a0));
  for (int i = 1; i <= pieces; ++i) {
    out << " A";
    out.Size(part.radius) << ' ';
    out.Size(part.radius) << " 0 0 " << (sweep > 0 ? '0' : '1') << ' ';
    ctx.Point(at(a0 + sweep * i / pieces));
  }
  out << " z";
}

// The contour's path data: the polygon through the parts' start points,
// and the segments of circular parts with flag 0, which the even-odd rule
// toggles as the screen does.
void ContourPath(ExportContext& ctx, const DSraf& hatch) {
  const Contour& contour = hatch.contour;
  for (int i = 0; i < contour.Count(); ++i) {
    ctx.sink << (i == 0 ? "M" : " L");
    ctx.Point(contour[i].start);
  }
  ctx.sink << " z";
  for (int i = 0; i < contour.Count(); ++i)
    if (const auto* part = dynamic_cast<const CPCircle*>(&contour[i]); part && part->flag == 0 && part->IsFinite())
      SegmentPath(ctx, *part);
}

// The segments that circular parts with another flag cut away, as a mask
// over the hatch's box; empty when there are none.
std::string CutMask(ExportContext& ctx, const DSraf& hatch) {
  const Contour& contour = hatch.contour;
  bool any = false;
  for (int i = 0; i < contour.Count() && !any; ++i)
    if (const auto* part = dynamic_cast<const CPCircle*>(&contour[i]); part && part->flag != 0 && part->IsFinite())
      any = true;
  if (!any) return std::string();
  const BoundingBox b = hatch.GetBoundingRect(VirtCoordSystem());
  if (!std::isfinite(b.min.x + b.min.y + b.max.x + b.max.y)) return std::string();
  const std::string id = ctx.UniqueId("cut_", std::to_string(ctx.clipCounter++).c_str());
  Sink& out = ctx.sink;
  out << "<mask id='" << id << "' maskUnits='userSpaceOnUse' x='";
  out.Number(ctx.X(b.min) - 1) << "' y='";
  out.Number(ctx.Y(b.max) - 1) << "' width='";
  out.Size(b.max.x - b.min.x + 2) << "' height='";
  out.Size(b.max.y - b.min.y + 2) << "'>\n<rect x='";
  out.Number(ctx.X(b.min) - 1) << "' y='";
  out.Number(ctx.Y(b.max) - 1) << "' width='";
  out.Size(b.max.x - b.min.x + 2) << "' height='";
  out.Size(b.max.y - b.min.y + 2) << "' style='fill:white'/>\n<path style='fill:black' d='";
  for (int i = 0; i < contour.Count(); ++i)
    if (const auto* part = dynamic_cast<const CPCircle*>(&contour[i]); part && part->flag != 0 && part->IsFinite())
      SegmentPath(ctx, *part);
  out << "'/>\n</mask>\n";
  return id;
}

// The hatch's box in pattern space: turned by -angle about the origin.
struct PatternBox {
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  bool IsFinite() const { return std::isfinite(x0 + y0 + x1 + y1); }
};

PatternBox BoxOf(const DSraf& hatch) {
  const BoundingBox b = hatch.GetBoundingRect(VirtCoordSystem());
  PatternBox box;
  for (VPt corner : {b.min, VPt(b.max.x, b.min.y), b.max, VPt(b.min.x, b.max.y)}) {
    RotateAbout(corner, hatch.origin, -hatch.angle);
    box.x0 = std::min(box.x0, corner.x);
    box.y0 = std::min(box.y0, corner.y);
    box.x1 = std::max(box.x1, corner.x);
    box.y1 = std::max(box.y1, corner.y);
  }
  return box;
}

VPt FromPattern(const DSraf& hatch, double x, double y) {
  VPt p(x, y);
  RotateAbout(p, hatch.origin, hatch.angle);
  return p;
}

void Solid(ExportContext& ctx, const DSraf& hatch, const std::string& fillClass, const std::string& mask) {
  ctx.sink << "<path class='" << fillClass << "' fill-rule='evenodd'";
  if (!mask.empty()) ctx.sink << " mask='url(#" << mask << ")'";
  ctx.sink << " d='";
  ContourPath(ctx, hatch);
  ctx.sink << "'/>\n";
}

// Line k * dy of the pattern for k past the box's lowest multiple; false
// (nothing written) when there are more than the cap.
bool Lines(ExportContext& ctx, const DSraf& hatch, const PatternBox& box, const std::string& strokeClass) {
  const double dy = hatch.ySpacing;
  const double base = std::floor(box.y0 / dy);
  const double first = base + 1, last = base + std::floor((box.y1 - base * dy) / dy);
  if (!(last - first + 1 <= DSraf::MaxPatternLines)) return false;
  // Counted by an integer: far from the origin first + 1 may equal first.
  const int64_t count = first <= last ? static_cast<int64_t>(last - first) + 1 : 0;
  for (int64_t i = 0; i < count; ++i) {
    const double y = (first + static_cast<double>(i)) * dy;
    ctx.sink << "<polyline class='g " << strokeClass << "' stroke-width='0.50' points='";
    ctx.Point(FromPattern(hatch, box.x0, y));
    ctx.sink << ' ';
    ctx.Point(FromPattern(hatch, box.x1, y));
    ctx.sink << "'/>\n";
  }
  return true;
}

// The grid of symbol cells over the box; false when there are more cells
// than the cap.
bool Symbols(ExportContext& ctx, const DSraf& hatch, const DSymbol& templ, const PatternBox& box) {
  const double dx = hatch.xSpacing, dy = hatch.ySpacing;
  // A copy carries each cell's placement: the hatch is never changed.
  DSymbol cellSymbol(templ);
  cellSymbol.position = VPt(0, 0);
  cellSymbol.color.SetOwn(ctx.ObjectColorIndex(hatch));
  BoundingBox cell = cellSymbol.GetBoundingRect(VirtCoordSystem());
  if (!(cell.min.x <= cell.max.x && cell.min.y <= cell.max.y) ||
      !std::isfinite(cell.min.x + cell.min.y + cell.max.x + cell.max.y))
    cell = BoundingBox();
  const double gx = std::floor((box.x0 - cell.min.x) / dx), gy = std::floor((box.y0 - cell.min.y) / dy);
  const double cols = std::floor((box.x1 - cell.min.x) / dx - gx);
  const double rows = std::floor((box.y1 - cell.min.y) / dy - gy);
  if (!((cols + 1) * (rows + 1) <= DSraf::MaxPatternCells)) return false;
  cellSymbol.rotation = templ.rotation + hatch.angle;
  for (double r = 0; r <= rows; ++r) {
    for (double c = 0; c <= cols; ++c) {
      cellSymbol.position = FromPattern(hatch, (gx + c) * dx, (gy + r) * dy);
      WriteSymbolUse(ctx, cellSymbol);
    }
  }
  return true;
}

}  // namespace

void WriteHatch(ExportContext& ctx, const DSraf& hatch) {
  if (hatch.contour.Count() == 0) return;
  const owl::TColor color = ctx.ObjectColor(hatch);
  const std::string fillClass = ColorClassName(color, ColorForm::Fill);
  const std::string mask = CutMask(ctx, hatch);
  if (hatch.fillType == DSraf::Solid) return Solid(ctx, hatch, fillClass, mask);
  const auto* line = dynamic_cast<const DLine*>(hatch.Template());
  const auto* symbol = dynamic_cast<const DSymbol*>(hatch.Template());
  const double dx = hatch.xSpacing, dy = hatch.ySpacing;
  const bool lines = hatch.fillType == DSraf::Lines && line && dy > 0 && std::isfinite(dy);
  const bool symbols = hatch.fillType == DSraf::Symbols && symbol && symbol->Block() && dx > 1e-6 && dy > 1e-6 &&
                       std::isfinite(dx) && std::isfinite(dy);
  if (!lines && !symbols) return;
  const PatternBox box = BoxOf(hatch);
  if (!box.IsFinite()) return;

  const std::string id = ctx.UniqueId("clip_", std::to_string(ctx.clipCounter++).c_str());
  Sink& out = ctx.sink;
  out << "<clipPath id='" << id << "'>\n<path clip-rule='evenodd' d='";
  ContourPath(ctx, hatch);
  out << "'/>\n</clipPath>\n<g clip-path='url(#" << id << ")'";
  if (!mask.empty()) out << " mask='url(#" << mask << ")'";
  out << ">\n";
  const bool written = lines ? Lines(ctx, hatch, box, ColorClassName(color, ColorForm::Stroke))
                             : Symbols(ctx, hatch, *symbol, box);
  out << "</g>\n";
  // A pattern too fine to be drawn is filled, as on the screen.
  if (!written) Solid(ctx, hatch, fillClass, mask);
}

}  // namespace svg

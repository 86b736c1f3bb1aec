/*
 * A hatch object. A contour of parts bounds the fill, which is solid, parallel lines drawn from a
 * line template, or a grid of a symbol template. Move, Rotate, Mirror and Scale copy this object's
 * parts into a target of exactly this class and change only the target's parts. The pattern's
 * origin and angle follow rotations and mirrors only when the view's hatch defaults ask for it.
 * Distance and CostToDraw both start from the bounding box of the parts.
 */
#include "annotation/hatch/d_sraf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "model/catalog/transform_params.h"
#include "model/defaults/sraf_info.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"
#include "model/objects/exact_class.h"
#include "model/point_transforms.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"

namespace {

// SetFillType sets the line spacing to this for a line template. Symbol spacing falls back to the
// value below when the symbol's box has no size.
constexpr double kLineSpacing = 5.0;
constexpr double kSymbolSpacing = 70.0;

// An empty box: its minimum lies above its maximum.
BoundingBox NoExtent() { return BoundingBox(VPt(DBL_MAX, DBL_MAX), VPt(-DBL_MAX, -DBL_MAX)); }

std::unique_ptr<DObject> CopyOfTemplate(const DObject* templ) {
  // Only line and symbol templates are copied; a copy of any other kind has no template.
  if (const auto* line = dynamic_cast<const DLine*>(templ)) return std::make_unique<DLine>(*line);
  if (const auto* symbol = dynamic_cast<const DSymbol*>(templ)) return std::make_unique<DSymbol>(*symbol);
  return nullptr;
}

// A size of the symbol's box, 0 where the box is empty or not finite.
double Extent(double low, double high) {
  const double size = high - low;
  // A NaN or infinite size also gives 0, and the callers then use the default spacing.
  return std::isfinite(size) && size > 0 ? size : 0.0;
}

// A size of a box for what drawing it costs: as large as it may be, 0
// where the box is empty.
double Span(double low, double high) {
  const double size = high - low;
  // NaN fails the comparison and gives 0; any larger size is capped at 1e300.
  return size > 0 ? std::min(size, 1e300) : 0.0;
}

// Whether point lies inside the polygon through the parts' start points
// mapped by cs, under the alternate rule: the parity of the crossings of
// a ray to the right.
bool InsidePolygon(const Contour& contour, const VirtCoordSystem& cs, const VPt& point) {
  const int n = contour.Count();
  bool inside = false;
  // The walk starts with the closing edge, from the last start point back to the first. The caller
  // must ensure the contour is not empty.
  VPt previous = cs.Transform(contour[n - 1].start);
  for (int i = 0; i < n; ++i) {
    const VPt current = cs.Transform(contour[i].start);
    // Only edges that straddle the point's height count. A horizontal edge never does, so the
    // division below never divides by zero.
    if ((current.y > point.y) != (previous.y > point.y)) {
      const double x = current.x + (point.y - current.y) * (previous.x - current.x) / (previous.y - current.y);
      if (point.x < x) inside = !inside;
    }
    previous = current;
  }
  return inside;
}

}  // namespace

DSraf::DSraf(const DSraf& other)
    : DObject(other),
      angle(other.angle),
      ySpacing(other.ySpacing),
      xSpacing(other.xSpacing),
      fillType(other.fillType),
      template_(CopyOfTemplate(other.template_.get())) {
  // Each part is cloned, so the copy owns parts of its own.
  for (int i = 0; i < other.contour.Count(); ++i) contour.Append(other.contour[i].Clone());
}

DrawCost DSraf::CostToDraw() const {
  // A region is built and filled or clipped to: the work of some lines.
  constexpr double kRegion = 15;
  // A pattern line is drawn on its own through the context.
  constexpr double kPatternLine = 6;
  // More lines than a view has pixels across do not show one by one.
  constexpr double kMostLinesShown = 2300;
  if (contour.Count() == 0) return DrawCost{};
  DrawCost cost{kRegion};
  // The box is taken in the object's own space, under the identity system.
  const BoundingBox box = GetBoundingRect(VirtCoordSystem());
  if (fillType == Solid) cost.area = Span(box.min.x, box.max.x) * Span(box.min.y, box.max.y);
  // The box in pattern space, where lines run along x and cells lie in
  // rows and columns.
  double low[2] = {HUGE_VAL, HUGE_VAL}, high[2] = {-HUGE_VAL, -HUGE_VAL};
  for (VPt corner : {box.min, VPt(box.max.x, box.min.y), box.max, VPt(box.min.x, box.max.y)}) {
    // Turning the four corners by -angle about the origin gives the box's extent along and across
    // the pattern lines.
    RotateAbout(corner, origin, -angle);
    low[0] = std::min(low[0], corner.x), high[0] = std::max(high[0], corner.x);
    low[1] = std::min(low[1], corner.y), high[1] = std::max(high[1], corner.y);
  }
  const double along = Span(low[0], high[0]), across = Span(low[1], high[1]);
  const double dx = xSpacing, dy = ySpacing;
  if (fillType == Lines && dynamic_cast<const DLine*>(template_.get()) && dy > 0) {
    // With a height of 100 across and a spacing of 5, there are 21 lines, before the caps apply.
    const double lines = std::min({across / dy + 1, MaxPatternLines, kMostLinesShown});
    cost.fixed += kPatternLine * lines;
    cost.strokes = lines;
    cost.strokeLength = along;
  }
  const auto* symbol = dynamic_cast<const DSymbol*>(template_.get());
  if (fillType == Symbols && symbol && dx > 1e-6 && dy > 1e-6) {
    cost.pattern = symbol;
    // With 100 along at a spacing of 10 and 50 across at a spacing of 10, there are (10 + 2) * (5
    // + 2) = 84 cells.
    cost.placements = std::min((along / dx + 2) * (across / dy + 2), MaxPatternCells);
  }
  return cost;
}

bool DSraf::TemplateMatches() const {
  return (fillType == Lines && dynamic_cast<const DLine*>(template_.get())) ||
         (fillType == Symbols && dynamic_cast<const DSymbol*>(template_.get()));
}

int DSraf::SetFillType(unsigned char type, std::unique_ptr<DObject> templ) {
  fillType = type;
  // Passing the template the object already holds keeps it. A different one replaces it, and the
  // old one is released.
  if (templ.get() != template_.get()) template_ = std::move(templ);
  if (type == Lines) {
    if (const auto* line = dynamic_cast<const DLine*>(template_.get())) {
      const VPt d = line->t2 - line->t1;
      // The lines take the template's direction, or 0 for a line of no length.
      angle = Angle(d.x == 0.0 && d.y == 0.0 ? 0.0 : std::atan2(d.y, d.x), false);
      ySpacing = kLineSpacing;
    }
  } else if (type == Symbols) {
    if (auto* symbol = dynamic_cast<DSymbol*>(template_.get())) {
      // The symbol is placed at the origin, so each cell is measured from its box there.
      symbol->position = VPt(0, 0);
      angle = Angle();
      const BoundingBox box = symbol->GetBoundingRect(VirtCoordSystem());
      const double width = Extent(box.min.x, box.max.x), height = Extent(box.min.y, box.max.y);
      xSpacing = width == 0.0 ? kSymbolSpacing : width;
      ySpacing = height == 0.0 ? kSymbolSpacing : height;
    }
  }
  // The result is always 1.
  return 1;
}

void DSraf::VisitHeldObjects(HeldObjectVisit visit) {
  if (template_) visit(*template_);
}

BoundingBox DSraf::GetBoundingRect(const VirtCoordSystem& cs) const {
  if (contour.Count() == 0) return NoExtent();
  BoundingBox box = contour[0].GetBoundingRect(&cs);
  for (int i = 1; i < contour.Count(); ++i) box |= contour[i].GetBoundingRect(&cs);
  return box;
}

double DSraf::Distance(const VirtCoordSystem& cs, const VPt& point) const {
  // A point outside the bounding box is reported as no hit at all.
  if (contour.Count() == 0 || !GetBoundingRect(cs).Contains(point)) return DBL_MAX;
  // The start-point polygon's parity is toggled by each flag-0 part that holds the point, matching
  // the region's XOR. Any other part that holds the point cuts it away.
  bool inside = InsidePolygon(contour, cs, point);
  // Parts test in the object's own space, so the point is mapped back first.
  const VPt own = cs.InverseTransform(point);
  for (int i = 0; i < contour.Count(); ++i)
    if (contour[i].Locate(&own) == 1) inside = !inside;
  for (int i = 0; i < contour.Count(); ++i)
    if (contour[i].Locate(&own) == -1) return DBL_MAX;
  return inside ? 0.0 : DBL_MAX;
}

int DSraf::Clone(DObject** clone) const {
  *clone = new DSraf(*this);
  return 1;
}

bool DSraf::CopyPartsFrom(const DSraf& source) {
  if (&source == this) return true;
  // Parts are copied only when the counts and the kinds match pair by pair. Otherwise the target
  // is left as it was, and the edit returns 0.
  if (contour.Count() != source.contour.Count()) return false;
  for (int i = 0; i < contour.Count(); ++i)
    if (contour[i].Kind() != source.contour[i].Kind()) return false;
  for (int i = 0; i < contour.Count(); ++i) contour[i].CopyFrom(source.contour[i]);
  return true;
}

bool DSraf::PatternFollows(DrawingView* view) {
  // Without a view or hatch defaults, the pattern stays where it is.
  if (!view) return false;
  const Info::SrafInfo* defaults = view->Defaults().hatch;
  return defaults && defaults->rotateWithObject;
}

int DSraf::VectorMove(VectorMoveParam* param) {
  auto* target = AsExactly<DSraf>(param->target);
  if (!target || !target->CopyPartsFrom(*this)) return 0;
  for (int i = 0; i < target->contour.Count(); ++i) target->contour[i].Move(&param->vector);
  return 1;
}

int DSraf::Transform(VirtCoordSystem* cs) {
  // Unlike the edits, a transform changes this object's own parts in place.
  for (int i = 0; i < contour.Count(); ++i) contour[i].Transform(cs);
  return 1;
}

int DSraf::Rotate(RotateParam* param) {
  auto* target = AsExactly<DSraf>(param->target);
  if (!target || !target->CopyPartsFrom(*this)) return 0;
  for (int i = 0; i < target->contour.Count(); ++i) target->contour[i].Rotate(param->centre, *param->angle);
  if (PatternFollows(param->view)) {
    VPt turned = origin;
    RotateAbout(turned, *param->centre, *param->angle);
    target->origin = turned;
    // The new angle is built from this object's angle, not the target's.
    target->angle = (angle + *param->angle).Normalize();
  }
  return 1;
}

int DSraf::Mirror(MirrorParam* param) {
  auto* target = AsExactly<DSraf>(param->target);
  // Two equal points give no axis: nothing to reflect in.
  if (!target || param->axis1 == param->axis2 || !target->CopyPartsFrom(*this)) return 0;
  const DLine axis(param->axis1, param->axis2);
  for (int i = 0; i < target->contour.Count(); ++i) target->contour[i].Mirror(&axis);
  if (PatternFollows(param->view)) {
    VPt mirrored = origin;
    MirrorAbout(mirrored, param->axis1, param->axis2);
    target->origin = mirrored;
    const Angle direction = Angle::OfVector(param->axis2 - param->axis1);
    // Reflecting a direction in the axis gives twice the axis direction minus the angle. For an
    // axis at 45 degrees, 30 becomes 60.
    target->angle = (direction + direction - angle).Normalize();
  }
  return 1;
}

int DSraf::Scale(ScaleParam* param) {
  auto* target = AsExactly<DSraf>(param->target);
  if (!target || !target->CopyPartsFrom(*this)) return 0;
  // Scaling leaves the pattern's origin, angle and spacings as they were.
  for (int i = 0; i < target->contour.Count(); ++i)
    target->contour[i].Scale(&param->centre, param->sx, param->sy);
  return 1;
}

int DSraf::UsesBlock(XBlock* block) {
  const auto* symbol = dynamic_cast<const DSymbol*>(template_.get());
  return symbol && symbol->Block() == block ? 1 : 0;
}

int DSraf::ReplaceBlock(ReplaceBlockParam* param) {
  auto* symbol = dynamic_cast<DSymbol*>(template_.get());
  if (!symbol) return 0;
  // Any symbol template returns 1, whether its block was replaced or not.
  if (symbol->Block() == param->oldBlock) symbol->SetBlock(param->newBlock);
  return 1;
}

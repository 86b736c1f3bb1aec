#include "annotation/dimension/d_dimension.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "annotation/dimension/dimension_drawing.h"
#include "annotation/dimension/dimension_geometry.h"
#include "annotation/dimension/dimension_mirror.h"
#include "annotation/dimension/dimension_record.h"
#include "model/catalog/point_params.h"
#include "model/catalog/transform_params.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/objects/exact_class.h"
#include "model/objects/direct_canvas.h"
#include "model/point_transforms.h"
#include "model/view/draw_env.h"
#include "model/virt_coord_system.h"

namespace {

// The text is placed relative to the reference point: it is drawn, picked
// and boxed through a system that adds the reference point first, so that
// its stored offset is never shifted and shifted back (which would change
// it by rounding, or leave it shifted after an exception).
VirtCoordSystem WithTextOffset(const VirtCoordSystem& cs, const VPt& refPoint) {
  VirtCoordSystem shifted = cs;
  shifted.origin -= refPoint;
  return shifted;
}

// The environment's system shifted by the reference point for the length
// of the value's draw, and put back on every path. The environment is the
// drawing pass's own; the text itself is not touched.
class TextPlacing {
 public:
  TextPlacing(DrawEnv& env, const DDimension& dimension)
      : env_(env), saved_(env.coordSystem), shifted_(WithTextOffset(*env.coordSystem, dimension.refPoint)) {
    env.coordSystem = &shifted_;
  }
  TextPlacing(const TextPlacing&) = delete;
  TextPlacing& operator=(const TextPlacing&) = delete;
  ~TextPlacing() { env_.coordSystem = saved_; }

 private:
  DrawEnv& env_;
  VirtCoordSystem* saved_;
  VirtCoordSystem shifted_;
};

BoundingBox NoExtent() { return BoundingBox(VPt(DBL_MAX, DBL_MAX), VPt(-DBL_MAX, -DBL_MAX)); }

}  // namespace

void DDimension::Write(DwgFile& file) const {
  DObject::Write(file);
  dimension::WriteFields(file, *this);
  text.Write(file);
}

int DDimension::Read(DwgFile& file) {
  const int result = DObject::Read(file);
  dimension::ReadFields(file, *this);
  text.Read(file);
  return result;
}

void DDimension::StoreSize(size_t& size) const {
  size += CommonStoreSize() + dimension::RecordSize;
  text.StoreSize(size);
}

void DDimension::Store(Vexa::MemoryWriter& out) const {
  StoreCommon(out);
  dimension::WriteFields(out, *this);
  text.Store(out);
}

int DDimension::Restore(Vexa::MemoryReader& in) {
  RestoreCommon(in);
  dimension::ReadFields(in, *this);
  // The text is in no block; its group names resolve in the dimension's
  // drawing, as they do when a file is read.
  const BorrowedOwner owner(text, Owner());
  return text.Restore(in);
}

BoundingBox DDimension::GetBoundingRect(const VirtCoordSystem& cs) const {
  return BoundingRectWith(cs, dimension::Compute(*this));
}

BoundingBox DDimension::BoundingRectWith(const VirtCoordSystem& cs, const dimension::Geometry& g) const {
  BoundingBox box = NoExtent();
  dimension::ExtendByGeometry(cs, *this, g, box);
  const BoundingBox textBox = text.GetBoundingRect(WithTextOffset(cs, refPoint));
  dimension::ExtendRect(box, textBox.min);
  dimension::ExtendRect(box, textBox.max);
  return box;
}

double DDimension::Distance(const VirtCoordSystem& cs, const VPt& point) const {
  const double geometry = dimension::GeometryDistance(cs, *this, point);
  const double toText = text.Distance(WithTextOffset(cs, refPoint), point);
  return toText < geometry ? toText : geometry;
}

ObjectReach DDimension::ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>&) const {
  ObjectReach reach = ObjectReach::Of(GetBoundingRect(cs));
  reach |= text.ReachUnder(WithTextOffset(cs, refPoint));
  return reach;
}

PixelInk DDimension::InkBelowAPixel(const DrawEnv& env) const {
  const VirtCoordSystem& cs = *env.coordSystem;
  const PixelInk value = text.InkBelowAPixelUnder(env, WithTextOffset(cs, refPoint));
  if (value.show == BelowAPixel::Unknown) return PixelInk{};
  const dimension::Geometry g = dimension::Compute(*this);
  PixelInk ink{BelowAPixel::Nothing, BoundingRectWith(cs, g)};
  // Circles (an angular arc, round marks) drawn in the box of two mapped
  // corners, or point by point under a turn: the box holds both.
  const VPt x = cs.MapVector(VPt(1, 0)), y = cs.MapVector(VPt(0, 1));
  auto holdCircle = [&](const VPt& centre, double radius) {
    const VPt reach(std::fabs(radius) * std::hypot(x.x, y.x), std::fabs(radius) * std::hypot(x.y, y.y));
    const VPt c = cs.Transform(centre), corner(radius, radius);
    for (const VPt& p : {c - reach, c + reach, cs.Transform(centre - corner), cs.Transform(centre + corner)})
      dimension::ExtendRect(ink.box, p);
  };
  // Within a pixel the line of a linear dimension and each extension line
  // set their end pixel, a short arc its one pixel; arrows, ticks, round
  // marks and longer arcs, whose points all meet there, set nothing.
  bool sets = !g.angular || dimension::ArcSweepDegrees(g) < 180;
  if (g.angular) holdCircle(refPoint, g.radius);
  for (const dimension::ExtensionLine& line : g.extensionLines) sets = sets || line.exists;
  for (int i = 0; i < 2; ++i) {
    const dimension::Mark mark = dimension::ComputeMark(*this, g, i, dimension::MarkUse::Drawing);
    if (mark.exists && mark.kind == 3) holdCircle(mark.tip, mark.radius);
  }
  ink.box |= value.box;
  ink.show = sets ? BelowAPixel::Pixel : value.show;
  return ink;
}

int DDimension::Draw(DrawEnv& env) const {
  if (!env.dc) return 1;
  const owl::TColor penColor = env.GetColor(env.MapColor(*color.Value()));
  dimension::DrawGeometry(env, *this, penColor);
  // The value in the dimension's colour, a group's value the text itself
  // does not follow.
  const TextPlacing placing(env, *this);
  text.DrawInColor(env, *color.Value());
  return 1;
}

bool DDimension::DrawDirect(DrawEnv& env, DirectCanvas& canvas) const {
  if (!env.dc || !dimension::MayDrawDirect(env)) return false;
  {
    const TextPlacing placing(env, *this);
    if (!text.CanDrawDirect(env, canvas)) return false;
  }
  dimension::DrawDirectGeometry(env, *this, canvas.Raster(), env.GetColor(env.MapColor(*color.Value())));
  const TextPlacing placing(env, *this);
  return text.DrawDirectInColor(env, canvas, *color.Value());
}

int DDimension::Clone(DObject** clone) {
  *clone = new DDimension(*this);
  return 1;
}

int DDimension::FirstSnapPoint(CharPointParam* param) {
  param->point = refPoint + text.refPoint;
  param->index = 1;
  return 1;
}

int DDimension::VectorMove(VectorMoveParam* param) {
  auto* target = AsExactly<DDimension>(param->target);
  if (!target) return 0;
  target->refPoint = refPoint + param->vector;
  return 1;
}

int DDimension::Transform(VirtCoordSystem* cs) {
  refPoint = cs->Transform(refPoint);
  return 1;
}

int DDimension::EndPoint(SnapPointParam* param) {
  param->result = dimension::NearestEndPoint(dimension::Compute(*this), param->reference);
  return 1;
}

int DDimension::Mirror(MirrorParam* param) {
  auto* target = AsExactly<DDimension>(param->target);
  const VPt& p = param->axis1;
  const VPt& q = param->axis2;
  // Two equal points give no axis: nothing to reflect in.
  if (!target || p == q) return 0;
  DimensionData& targetFields = *target;
  dimension::MirrorFields(*this, p, q, targetFields);
  VPt textPoint = refPoint + text.refPoint;
  MirrorAbout(textPoint, p, q);
  target->text.refPoint = textPoint - target->refPoint;
  const Angle axis = Angle::OfDirection(q, p);
  target->text.angle = axis + axis - text.angle;
  target->text.angle.Normalize();
  return 1;
}

DrawCost DDimension::CostToDraw() const {
  DrawCost cost = text.CostToDraw();
  const BoundingBox box = GetBoundingRect(VirtCoordSystem());
  const double across = std::hypot(box.max.x - box.min.x, box.max.y - box.min.y);
  cost.fixed += 20;
  cost.strokes += 6;
  cost.strokeLength = std::max(cost.strokeLength, across > 0 ? across : 0.0);
  return cost;
}

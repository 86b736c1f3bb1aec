#include "annotation/dimension/d_dimension.h"

#include <cfloat>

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

// For the length of a text's draw: the environment's system shifted, and
// the text's colour following the dimension's effective colour (a group's
// value the text itself does not belong to). Both are put back on every
// path.
class TextDrawing {
 public:
  TextDrawing(DrawEnv& env, DText& text, const DDimension& dimension)
      : env_(env),
        text_(text),
        savedSystem_(env.coordSystem),
        savedColor_(text.color.EffectiveValue()),
        shifted_(WithTextOffset(*env.coordSystem, dimension.refPoint)) {
    env.coordSystem = &shifted_;
    text.color.Follow(dimension.color.Value());
  }
  TextDrawing(const TextDrawing&) = delete;
  TextDrawing& operator=(const TextDrawing&) = delete;
  ~TextDrawing() {
    env_.coordSystem = savedSystem_;
    text_.color.Follow(savedColor_);
  }

 private:
  DrawEnv& env_;
  DText& text_;
  VirtCoordSystem* savedSystem_;
  void* savedColor_;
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
  BoundingBox box = NoExtent();
  dimension::ExtendByGeometry(cs, *this, box);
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
  // An arc, or a circle as a mark, is drawn in the box of two corners,
  // which at that size may set a neighbour.
  const dimension::Geometry g = dimension::Compute(*this);
  if (g.angular) return PixelInk{};
  for (int i = 0; i < 2; ++i) {
    const dimension::Mark mark = dimension::ComputeMark(*this, g, i, dimension::MarkUse::Drawing);
    if (mark.exists && mark.kind == 3) return PixelInk{};
  }
  const PixelInk value = text.InkBelowAPixelUnder(env, WithTextOffset(cs, refPoint));
  if (value.show == BelowAPixel::Unknown) return PixelInk{};
  // The dimension line sets its end pixel; arrows and ticks set nothing
  // more, a filled arrow at most that pixel.
  PixelInk ink{BelowAPixel::Pixel, GetBoundingRect(cs)};
  ink.box |= value.box;
  return ink;
}

int DDimension::Draw(DrawEnv& env) const {
  if (!env.dc) return 1;
  const owl::TColor penColor = env.GetColor(env.MapColor(*color.Value()));
  dimension::DrawGeometry(env, *this, penColor);
  const TextDrawing drawing(env, text, *this);
  text.Draw(env);
  return 1;
}

bool DDimension::DrawDirect(DrawEnv& env, DirectCanvas& strokes) const {
  if (!env.dc || !text.CanDrawDirect(env, strokes)) return false;
  strokes.Use(env.GetColor(env.MapColor(*color.Value())));
  if (!dimension::DrawDirectGeometry(env, *this, strokes)) return false;
  const TextDrawing drawing(env, text, *this);
  return text.DrawDirect(env, strokes);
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

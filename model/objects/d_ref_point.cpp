/*
 * Implements the reference point object, which is a single stored point. For picking, bounds and
 * drawing, the point is first placed through a coordinate system. It is saved to files and memory
 * records as the common part followed by x and y. Edits arrive through the method table: a
 * transform works in place, while a move, turn, mirror or scale writes its result into a target of
 * exactly this class.
 */
#include "model/objects/d_ref_point.h"

#include <cmath>

#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/point_params.h"
#include "model/catalog/transform_params.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/objects/exact_class.h"
#include "model/point_transforms.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"

// The point constructor delegates here, so both constructors set the reference-point flag.
DRefPoint::DRefPoint() { flags |= RefPointClass; }

DRefPoint::DRefPoint(const VPt& at) : DRefPoint() { point = at; }

double DRefPoint::Distance(const VirtCoordSystem& cs, const VPt& p) const {
  // For example, a placed point 6 units from p measures 3.
  return cs.Transform(point).Distance(p) / 2.0;
}

BoundingBox DRefPoint::GetBoundingRect(const VirtCoordSystem& cs) const {
  const VPt at = cs.Transform(point);
  return BoundingBox(at, at);
}

bool DRefPoint::MayLieWithin(const VirtCoordSystem& cs, const VPt& p, double radius) const {
  const VPt at = cs.Transform(point);
  // Because Distance is halved, a point up to 2*radius away still measures within radius; with
  // radius 1.5, offsets below 3 on both axes pass.
  const double reach = 2.0 * radius;
  return !(std::fabs(p.x - at.x) >= reach || std::fabs(p.y - at.y) >= reach);  // non-numbers are near
}

ObjectReach DRefPoint::ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>&) const {
  const VPt at = cs.Transform(point);
  return ObjectReach::Of(BoundingBox(at, at), 2.0);
}

int DRefPoint::Draw(DrawEnv& env) const {
  // Without a device context nothing is drawn, yet the call still reports success.
  if (!env.dc) return 1;
  const owl::TPoint s = env.view->WorldToScreen(env.coordSystem->Transform(point));
  const owl::TPen pen(env.GetColor(env.MapColor(*color.Value())), 1, PS_SOLID);
  env.dc->SelectObject(pen);
  // Four pixels to each side of the point, as the screen shows them.
  const int arm = env.ScreenPixels(4);
  // Each LineTo ends one pixel past the far corner because GDI leaves a line's last pixel undrawn;
  // with arm 4, each diagonal covers -4 through +4, which is 9 pixels.
  env.dc->MoveTo(s.x - arm, s.y - arm);
  env.dc->LineTo(s.x + arm + 1, s.y + arm + 1);
  env.dc->MoveTo(s.x + arm, s.y - arm);
  env.dc->LineTo(s.x - arm - 1, s.y + arm + 1);
  // Puts back the previously selected pen before the local pen is destroyed.
  env.dc->RestorePen();
  return 1;
}

// Read must consume the fields in this same order.
void DRefPoint::Write(DwgFile& file) const {
  DObject::Write(file);
  file.WriteValue(point.x);
  file.WriteValue(point.y);
}

int DRefPoint::Read(DwgFile& file) {
  if (!DObject::Read(file)) return 0;
  point.x = file.ReadValue<double>();
  point.y = file.ReadValue<double>();
  return 1;
}

// This size must match what Store writes: the common part plus two doubles.
void DRefPoint::StoreSize(size_t& size) const { size += CommonStoreSize() + 2 * sizeof(double); }

void DRefPoint::Store(Vexa::MemoryWriter& out) const {
  StoreCommon(out);
  out.WriteValue(point.x);
  out.WriteValue(point.y);
}

int DRefPoint::Restore(Vexa::MemoryReader& in) {
  // Reads in the order Store wrote: common part, x, y.
  RestoreCommon(in);
  point.x = in.ReadValue<double>();
  point.y = in.ReadValue<double>();
  return 1;
}

int DRefPoint::Clone(DObject** clone) const {
  *clone = new DRefPoint(*this);
  return 1;
}

int DRefPoint::FirstCharPoint(CharPointParam* param) {
  param->point = point;
  param->index = 1;
  return 1;
}

int DRefPoint::VectorMove(VectorMoveParam* param) {
  // A target of any other class returns 0 and leaves everything unchanged.
  auto* target = AsExactly<DRefPoint>(param->target);
  if (!target) return 0;
  target->point = point + param->vector;
  return 1;
}

int DRefPoint::Transform(VirtCoordSystem* cs) {
  point = cs->Transform(point);
  return 1;
}

int DRefPoint::Rotate(RotateParam* param) {
  // The point is moved in a copy, so this object itself never changes, even when the target is
  // another object.
  VPt moved = point;
  RotateAbout(moved, *param->centre, *param->angle);
  auto* target = AsExactly<DRefPoint>(param->target);
  if (!target) return 0;
  target->point = moved;
  return 1;
}

int DRefPoint::Mirror(MirrorParam* param) {
  VPt moved = point;
  MirrorAbout(moved, param->axis1, param->axis2);
  auto* target = AsExactly<DRefPoint>(param->target);
  if (!target) return 0;
  target->point = moved;
  return 1;
}

int DRefPoint::Scale(ScaleParam* param) {
  VPt moved = point;
  ScaleAbout(moved, param->centre, param->sx, param->sy);
  auto* target = AsExactly<DRefPoint>(param->target);
  if (!target) return 0;
  target->point = moved;
  return 1;
}

void AddDRefPointMethods(ObjectDescriptor& descriptor) {
  // There is no NextCharPoint entry, so the single point is the only characteristic point.
  descriptor.AddMethods({
      Method::Member(method::Clone, &DRefPoint::Clone),
      Method::Member(method::FirstCharPoint, &DRefPoint::FirstCharPoint),
      Method::Member(method::VectorMove, &DRefPoint::VectorMove),
      Method::Member(method::Transform, &DRefPoint::Transform),
      Method::Member(method::Rotate, &DRefPoint::Rotate),
      Method::Member(method::Mirror, &DRefPoint::Mirror),
      Method::Member(method::Scale, &DRefPoint::Scale),
      Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint),
  });
}

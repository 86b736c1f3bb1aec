/*
 * Geometric transforms of ellipses and elliptic arcs. EllipseShape is a working copy of an
 * ellipse's fields. Each function copies the target into a shape and computes the new centre,
 * semi-axes and angles from the source ellipse. StoreInto then writes the shape back only when
 * every number is finite, so a refused result leaves the object untouched. Rotate, Mirror, Scale
 * and VectorMove write into the parameter's target, which must be exactly a DEllipse; Transform
 * changes the ellipse itself.
 */
#include "model/objects/ellipse_transforms.h"

#include <cmath>

#include "model/catalog/transform_params.h"
#include "model/conic/arc_range.h"
#include "model/conic/conic_placement.h"
#include "model/conic/ellipse_scaling.h"
#include "model/geometry_constants.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/exact_class.h"
#include "model/objects/object_geometry.h"
#include "model/point_transforms.h"
#include "model/virt_coord_system.h"

EllipseShape::EllipseShape(const DEllipse& e)
    : centre(e.centre), a(e.a), b(e.b), rotation(e.rotation), start(e.start), end(e.end), cutOut(e.cutOut) {}

void EllipseShape::MirrorIn(const Angle& axis) {
  const bool whole = IsWholeArc(start, end);
  rotation = axis + axis - rotation;
  const Angle oldStart = start;
  start = end.Degrees() == 0.0 ? Angle360 : -end;
  end = oldStart.Degrees() == 0.0 ? Angle360 : -oldStart;
  if (whole) {
    start = Angle0;
    end = Angle360;
  } else {
    cutOut = CutOutForEnds(cutOut, ArcEnds::Exchanged);
  }
  NormalizeEllipseAngles(&rotation, &start, &end);
}

void EllipseShape::ScaleBy(double sx, double sy) {
  // A negative factor first mirrors (sx across the 90° axis, sy across the 0° axis); the ellipse
  // then scales by the magnitudes, e.g. sx=-2, sy=1 mirrors and then scales by 2 and 1.
  if (sx < 0.0) MirrorIn(Angle90);
  if (sy < 0.0) MirrorIn(Angle0);
  ScaleEllipse(&a, &b, &rotation, &start, &end, std::fabs(sx), std::fabs(sy));
}

int EllipseShape::StoreInto(DEllipse* e) const {
  // Both the degree and the radian part of every angle must be finite.
  if (!AllFinite({centre.x, centre.y, a, b, rotation.Degrees(), rotation.Radians(), start.Degrees(), start.Radians(),
                  end.Degrees(), end.Radians()}))
    return 0;
  e->centre = centre;
  e->a = a;
  e->b = b;
  e->rotation = rotation;
  e->start = start;
  e->end = end;
  e->cutOut = cutOut;
  return 1;
}

namespace ellipse_ops {

int Clone(DEllipse* ellipse, DObject** clone) {
  *clone = new DEllipse(*ellipse);
  return 1;
}

int VectorMove(DEllipse* ellipse, VectorMoveParam* param) {
  auto* target = AsExactly<DEllipse>(param->target);
  if (!target) return 0;
  // Only the target's centre changes, to the source's centre moved by the vector; the target keeps
  // its other fields.
  EllipseShape shape(*target);
  shape.centre = ellipse->centre + param->vector;
  return shape.StoreInto(target);
}

int Transform(DEllipse* ellipse, VirtCoordSystem* system) {
  EllipseShape shape(*ellipse);
  shape.centre = system->Transform(ellipse->centre);
  shape.ScaleBy(system->scaleX, system->scaleY);
  shape.rotation += system->Rotation();
  NormalizeEllipseAngles(&shape.rotation, &shape.start, &shape.end);
  return shape.StoreInto(ellipse);
}

// Leaves the semi-axes and cut-out lines of into as they were, so Rotate keeps the target's own.
void RotateShape(const EllipseShape& ellipse, const Angle& angle, const VPt& centre, EllipseShape& into) {
  into.centre = ellipse.centre;
  RotateAbout(into.centre, centre, angle);
  into.rotation = ellipse.rotation + angle;
  into.start = ellipse.start;
  into.end = ellipse.end;
  NormalizeEllipseAngles(&into.rotation, &into.start, &into.end);
}

bool MirrorShape(const EllipseShape& ellipse, const VPt& axis1, const VPt& axis2, EllipseShape& into) {
  // Coincident axis points give no direction, so the mirror is refused.
  if (axis1 == axis2) return false;
  // The semi-axes are the target's own: the method writes only the
  // centre, the angles and the cut-out lines.
  const double a = into.a, b = into.b;
  into = ellipse;
  MirrorAbout(into.centre, axis1, axis2);
  into.MirrorIn(Angle::OfDirection(axis2, axis1));
  into.a = a;
  into.b = b;
  return true;
}

void ScaleShape(const EllipseShape& ellipse, double sx, double sy, const VPt& centre, EllipseShape& into) {
  // Unlike rotating and mirroring, scaling takes every field from the source before changing it.
  into = ellipse;
  ScaleAbout(into.centre, centre, sx, sy);
  into.ScaleBy(sx, sy);
}

int Rotate(DEllipse* ellipse, RotateParam* param) {
  auto* target = AsExactly<DEllipse>(param->target);
  // A missing angle or centre is refused.
  if (!target || !param->angle || !param->centre) return 0;
  EllipseShape shape(*target);
  RotateShape(EllipseShape(*ellipse), *param->angle, *param->centre, shape);
  return shape.StoreInto(target);
}

int Mirror(DEllipse* ellipse, MirrorParam* param) {
  auto* target = AsExactly<DEllipse>(param->target);
  if (!target) return 0;
  EllipseShape shape(*target);
  if (!MirrorShape(EllipseShape(*ellipse), param->axis1, param->axis2, shape)) return 0;
  return shape.StoreInto(target);
}

int Scale(DEllipse* ellipse, ScaleParam* param) {
  auto* target = AsExactly<DEllipse>(param->target);
  if (!target) return 0;
  EllipseShape shape(*target);
  ScaleShape(EllipseShape(*ellipse), param->sx, param->sy, param->centre, shape);
  return shape.StoreInto(target);
}

}  // namespace ellipse_ops

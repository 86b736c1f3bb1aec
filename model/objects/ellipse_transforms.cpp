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

namespace {

// The geometry of an ellipse without its object part.
struct EllipseShape {
  explicit EllipseShape(const DEllipse& e)
      : centre(e.centre), a(e.a), b(e.b), rotation(e.rotation), start(e.start), end(e.end), cutOut(e.cutOut) {}
  VPt centre;
  double a, b;
  Angle rotation, start, end;
  char cutOut;

  // Reflects the shape (not its centre) in a line through the centre in
  // the direction axis. The ends change places; a whole ellipse stays whole.
  void MirrorIn(const Angle& axis) {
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

  // Scales about the centre by signed factors: a negative one mirrors.
  void ScaleBy(double sx, double sy) {
    if (sx < 0.0) MirrorIn(Angle90);
    if (sy < 0.0) MirrorIn(Angle0);
    ScaleEllipse(&a, &b, &rotation, &start, &end, std::fabs(sx), std::fabs(sy));
  }

  int StoreInto(DEllipse* e) const {
    if (!AllFinite({centre.x, centre.y, a, b, rotation.Degrees(), rotation.Radians(), start.Degrees(),
                    start.Radians(), end.Degrees(), end.Radians()}))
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
};

}  // namespace

namespace ellipse_ops {

int Clone(DEllipse* ellipse, DObject** clone) {
  *clone = new DEllipse(*ellipse);
  return 1;
}

int VectorMove(DEllipse* ellipse, VectorMoveParam* param) {
  auto* target = AsExactly<DEllipse>(param->target);
  if (!target) return 0;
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

int Rotate(DEllipse* ellipse, RotateParam* param) {
  auto* target = AsExactly<DEllipse>(param->target);
  if (!target || !param->angle || !param->centre) return 0;
  EllipseShape shape(*target);
  shape.centre = ellipse->centre;
  RotateAbout(shape.centre, *param->centre, *param->angle);
  shape.rotation = ellipse->rotation + *param->angle;
  shape.start = ellipse->start;
  shape.end = ellipse->end;
  NormalizeEllipseAngles(&shape.rotation, &shape.start, &shape.end);
  return shape.StoreInto(target);
}

int Mirror(DEllipse* ellipse, MirrorParam* param) {
  auto* target = AsExactly<DEllipse>(param->target);
  if (!target || param->axis1 == param->axis2) return 0;
  EllipseShape shape(*ellipse);
  MirrorAbout(shape.centre, param->axis1, param->axis2);
  shape.MirrorIn(Angle::OfDirection(param->axis2, param->axis1));
  // The semi-axes are the target's own: the method writes only the
  // centre, the angles and the cut-out lines.
  shape.a = target->a;
  shape.b = target->b;
  return shape.StoreInto(target);
}

int Scale(DEllipse* ellipse, ScaleParam* param) {
  auto* target = AsExactly<DEllipse>(param->target);
  if (!target) return 0;
  EllipseShape shape(*ellipse);
  ScaleAbout(shape.centre, param->centre, param->sx, param->sy);
  shape.ScaleBy(param->sx, param->sy);
  return shape.StoreInto(target);
}

}  // namespace ellipse_ops

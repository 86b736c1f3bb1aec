#include "model/objects/circle_transforms.h"

#include <algorithm>
#include <cmath>

#include "model/catalog/transform_params.h"
#include "model/conic/arc_range.h"
#include "model/conic/conic_placement.h"
#include "model/geometry_constants.h"
#include "model/objects/d_circle.h"
#include "model/objects/exact_class.h"
#include "model/objects/object_geometry.h"
#include "model/point_transforms.h"
#include "model/virt_coord_system.h"

namespace {

// The arc's ends under negative factors along x and y: each one mirrors
// the arc, and a mirror image runs the other way.
ArcEnds MirrorArcByFactors(double sx, double sy, Angle* start, Angle* end) {
  int mirrors = 0;
  if (sx < 0.0) {
    const Angle oldStart = *start;
    *start = Angle180 - *end;
    *end = Angle180 - oldStart;
    ++mirrors;
  }
  if (sy < 0.0) {
    const Angle oldStart = *start;
    *start = -*end;
    *end = -oldStart;
    ++mirrors;
  }
  return mirrors == 1 ? ArcEnds::Exchanged : ArcEnds::Kept;
}

// The geometry of a circle without its object part.
struct ArcShape {
  explicit ArcShape(const DCircle& circle)
      : centre(circle.centre), radius(circle.radius), start(circle.start), end(circle.end), cutOut(circle.cutOut) {}
  VPt centre;
  double radius;
  Angle start, end;
  char cutOut;

  int StoreInto(DCircle* circle) const {
    if (!AllFinite({centre.x, centre.y, radius, start.Degrees(), start.Radians(), end.Degrees(), end.Radians()}))
      return 0;
    circle->centre = centre;
    circle->radius = radius;
    circle->start = start;
    circle->end = end;
    circle->cutOut = cutOut;
    return 1;
  }
};

}  // namespace

namespace circle_ops {

int Clone(DCircle* circle, DObject** clone) {
  *clone = new DCircle(*circle);
  return 1;
}

int VectorMove(DCircle* circle, VectorMoveParam* param) {
  auto* target = AsExactly<DCircle>(param->target);
  if (!target) return 0;
  ArcShape shape(*target);
  shape.centre = circle->centre + param->vector;
  shape.radius = circle->radius;
  return shape.StoreInto(target);
}

int Transform(DCircle* circle, VirtCoordSystem* system) {
  ArcShape shape(*circle);
  shape.centre = system->Transform(circle->centre);
  if (!IsWholeArc(circle->start, circle->end)) {
    shape.cutOut = CutOutForEnds(shape.cutOut, MirrorArcByFactors(system->scaleX, system->scaleY, &shape.start,
                                                                   &shape.end));
    shape.start += system->Rotation();
    shape.end += system->Rotation();
    shape.start.Normalize();
    shape.end.Normalize();
  }
  shape.radius = circle->radius * std::max(std::fabs(system->scaleX), std::fabs(system->scaleY));
  return shape.StoreInto(circle);
}

int Rotate(DCircle* circle, RotateParam* param) {
  auto* target = AsExactly<DCircle>(param->target);
  if (!target || !param->angle || !param->centre) return 0;
  ArcShape shape(*target);
  shape.centre = circle->centre;
  RotateAbout(shape.centre, *param->centre, *param->angle);
  if (!IsWholeArc(circle->start, circle->end)) {
    shape.start = circle->start + *param->angle;
    shape.end = circle->end + *param->angle;
    shape.start.Normalize();
    shape.end.Normalize();
  }
  return shape.StoreInto(target);
}

int Mirror(DCircle* circle, MirrorParam* param) {
  auto* target = AsExactly<DCircle>(param->target);
  if (!target) return 0;
  if (param->axis1 == param->axis2) return 0;
  ArcShape shape(*target);
  shape.centre = circle->centre;
  MirrorAbout(shape.centre, param->axis1, param->axis2);
  shape.start = circle->end.Degrees() == 0.0 ? Angle360 : -circle->end;
  shape.end = circle->start.Degrees() == 0.0 ? Angle360 : -circle->start;
  const auto isTurnFree = [](const Angle& a) {
    return a.Degrees() == 0.0 || a.Degrees() == 360.0 || a.Degrees() == -360.0;
  };
  if (!(isTurnFree(shape.start) && isTurnFree(shape.end))) {
    const Angle axis = Angle::OfDirection(param->axis2, param->axis1);
    shape.start += axis + axis;
    shape.end += axis + axis;
  }
  shape.start.Normalize();
  shape.end.Normalize();
  if (!IsWholeArc(circle->start, circle->end)) shape.cutOut = CutOutForEnds(circle->cutOut, ArcEnds::Exchanged);
  return shape.StoreInto(target);
}

int Scale(DCircle* circle, ScaleParam* param) {
  auto* target = AsExactly<DCircle>(param->target);
  if (!target) return 0;
  ArcShape shape(*target);
  shape.centre = circle->centre;
  ScaleAbout(shape.centre, param->centre, param->sx, param->sy);
  shape.radius = circle->radius * std::max(std::fabs(param->sx), std::fabs(param->sy));
  shape.start = circle->start;
  shape.end = circle->end;
  shape.cutOut = circle->cutOut;
  if (!IsWholeArc(circle->start, circle->end))
    shape.cutOut = CutOutForEnds(circle->cutOut, MirrorArcByFactors(param->sx, param->sy, &shape.start, &shape.end));
  shape.start.Normalize();
  shape.end.Normalize();
  return shape.StoreInto(target);
}

}  // namespace circle_ops

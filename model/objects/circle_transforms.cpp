/*
 * Works out where a circle or arc goes under a move, a coordinate system, a turn, a mirror or a
 * scale. Each into-target method copies its target's shape, lets a helper overwrite what the
 * operation changes, and stores the result with StoreInto. StoreInto writes nothing unless every
 * number is finite. Transform does the same on the circle itself.
 */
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
  // A negative x factor maps each angle a to 180 - a, so start 10 and end 50 become 130 and 170. A
  // negative y factor maps a to -a. Both together turn the arc by 180 degrees, which keeps its
  // direction.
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

}  // namespace

ArcShape::ArcShape(const DCircle& circle)
    : centre(circle.centre), radius(circle.radius), start(circle.start), end(circle.end), cutOut(circle.cutOut) {}

int ArcShape::StoreInto(DCircle* circle) const {
  // Both the degree and the radian form of each angle are checked.
  if (!AllFinite({centre.x, centre.y, radius, start.Degrees(), start.Radians(), end.Degrees(), end.Radians()}))
    return 0;
  circle->centre = centre;
  circle->radius = radius;
  circle->start = start;
  circle->end = end;
  circle->cutOut = cutOut;
  return 1;
}

namespace circle_ops {

void RotateShape(const ArcShape& circle, const Angle& angle, const VPt& centre, ArcShape& into) {
  into.centre = circle.centre;
  RotateAbout(into.centre, centre, angle);
  // A whole circle keeps into's own ends, and the radius is left as into has it.
  if (!IsWholeArc(circle.start, circle.end)) {
    into.start = circle.start + angle;
    into.end = circle.end + angle;
    into.start.Normalize();
    into.end.Normalize();
  }
}

bool MirrorShape(const ArcShape& circle, const VPt& axis1, const VPt& axis2, ArcShape& into) {
  if (axis1 == axis2) return false;
  into.centre = circle.centre;
  MirrorAbout(into.centre, axis1, axis2);
  // Mirroring across the x axis maps a to -a and swaps the ends, so 30 to 90 becomes -90 to -30;
  // an end at 0 becomes 360.
  into.start = circle.end.Degrees() == 0.0 ? Angle360 : -circle.end;
  into.end = circle.start.Degrees() == 0.0 ? Angle360 : -circle.start;
  const auto isTurnFree = [](const Angle& a) {
    return a.Degrees() == 0.0 || a.Degrees() == 360.0 || a.Degrees() == -360.0;
  };
  // A mirror across an axis at angle t is the x-axis mirror turned by 2t, so either direction of
  // the axis gives the same turn. Across the y axis, -90 to -30 becomes 90 to 150.
  if (!(isTurnFree(into.start) && isTurnFree(into.end))) {
    const Angle axis = Angle::OfDirection(axis2, axis1);
    into.start += axis + axis;
    into.end += axis + axis;
  }
  into.start.Normalize();
  into.end.Normalize();
  if (!IsWholeArc(circle.start, circle.end)) into.cutOut = CutOutForEnds(circle.cutOut, ArcEnds::Exchanged);
  return true;
}

void ScaleShape(const ArcShape& circle, double sx, double sy, const VPt& centre, ArcShape& into) {
  into.centre = circle.centre;
  ScaleAbout(into.centre, centre, sx, sy);
  // Sx 2, sy -3 and radius 1 give radius 3. The single negative factor exchanges the ends.
  into.radius = circle.radius * std::max(std::fabs(sx), std::fabs(sy));
  into.start = circle.start;
  into.end = circle.end;
  into.cutOut = circle.cutOut;
  if (!IsWholeArc(circle.start, circle.end))
    into.cutOut = CutOutForEnds(circle.cutOut, MirrorArcByFactors(sx, sy, &into.start, &into.end));
  into.start.Normalize();
  into.end.Normalize();
}

int Clone(DCircle* circle, DObject** clone) {
  *clone = new DCircle(*circle);
  return 1;
}

int VectorMove(DCircle* circle, VectorMoveParam* param) {
  auto* target = AsExactly<DCircle>(param->target);
  if (!target) return 0;
  ArcShape shape(*target);
  // The target keeps its own ends and cut-out lines.
  shape.centre = circle->centre + param->vector;
  shape.radius = circle->radius;
  return shape.StoreInto(target);
}

int Transform(DCircle* circle, VirtCoordSystem* system) {
  ArcShape shape(*circle);
  shape.centre = system->Transform(circle->centre);
  if (!IsWholeArc(circle->start, circle->end)) {
    // The mirrors of the factors come before the system's rotation is added, and only an arc's
    // ends change.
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
  RotateShape(ArcShape(*circle), *param->angle, *param->centre, shape);
  return shape.StoreInto(target);
}

int Mirror(DCircle* circle, MirrorParam* param) {
  auto* target = AsExactly<DCircle>(param->target);
  if (!target) return 0;
  ArcShape shape(*target);
  if (!MirrorShape(ArcShape(*circle), param->axis1, param->axis2, shape)) return 0;
  return shape.StoreInto(target);
}

int Scale(DCircle* circle, ScaleParam* param) {
  auto* target = AsExactly<DCircle>(param->target);
  if (!target) return 0;
  ArcShape shape(*target);
  ScaleShape(ArcShape(*circle), param->sx, param->sy, param->centre, shape);
  return shape.StoreInto(target);
}

}  // namespace circle_ops

// The methods of ellipses and elliptic arcs.

#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"
#include "model/objects/conic_intersections.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/ellipse_edits.h"
#include "model/objects/ellipse_points.h"
#include "model/objects/ellipse_transforms.h"
#include "model/pairs/pair_switch.h"

// Registers the ellipse's answers to the catalogue's method ids on its descriptor. The
// using-directive lets the unqualified names reach the ellipse_ops functions. Line intersection
// goes through the shared pair switch, and the nearest characteristic point through the shared
// finder.
void AddDEllipseMethods(ObjectDescriptor& descriptor) {
  using namespace ellipse_ops;
  // Each entry pairs one method id with the function that answers it for ellipses and elliptic
  // arcs.
  descriptor.AddMethods({
      Method::Function(method::Clone, &Clone),
      Method::Function(method::FirstCharPoint, &FirstSnapPoint),
      Method::Function(method::NextCharPoint, &NextSnapPoint),
      Method::Function(method::VectorMove, &VectorMove),
      Method::Function(method::Transform, &Transform),
      Method::Function(method::EndPoint, &EndPoint),
      Method::Function(method::CentrePoint, &Centre),
      Method::Function(method::PointSide, &PointSide),
      Method::Function(method::Rotate, &Rotate),
      Method::Function(method::Mirror, &Mirror),
      Method::Function(method::Scale, &Scale),
      Method::Function(method::IntersectCircle, &IntersectCircle),
      Method::Function(method::IntersectEllipse, &IntersectEllipse),
      Method::Function(method::DynamicExtend, &DynamicExtend),
      Method::Function(method::ParallelAtDistance, &ParallelAtDistance),
      Method::Function(method::ParallelThroughPoint, &ParallelThroughPoint),
      Method::Function(method::IntersectLine, &IsectParamSwitch),
      Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint),
  });
}

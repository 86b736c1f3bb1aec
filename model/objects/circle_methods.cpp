// The methods of circles and circular arcs.

#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"
#include "model/objects/circle_edits.h"
#include "model/objects/circle_fillets.h"
#include "model/objects/circle_joins.h"
#include "model/objects/circle_points.h"
#include "model/objects/circle_tangents.h"
#include "model/objects/circle_transforms.h"
#include "model/objects/conic_intersections.h"
#include "model/objects/d_circle.h"
#include "model/pairs/pair_switch.h"

// Fills the descriptor's table so that each method id below calls the function paired with it. The
// function receives the circle and that id's parameter record, and its int result is the method's
// answer.
void AddDCircleMethods(ObjectDescriptor& descriptor) {
  using namespace circle_ops;
  // The using-directive lets the unqualified names reach the circle_ops functions. IntersectLine
  // and IntersectEllipse both go to IsectParamSwitch, so one function serves two ids.
  // IntersectCircle is the circle-with-circle method of circle_ops. NearestCharPoint uses the
  // shared FindNearestCharacteristicPoint.
  descriptor.AddMethods({
      Method::Function(method::Clone, &Clone),
      Method::Function(method::FirstCharPoint, &FirstSnapPoint),
      Method::Function(method::NextCharPoint, &NextSnapPoint),
      Method::Function(method::VectorMove, &VectorMove),
      Method::Function(method::Transform, &Transform),
      Method::Function(method::EndPoint, &EndPoint),
      Method::Function(method::CentrePoint, &Centre),
      Method::Function(method::PerpendicularProjection, &PerpendicularProjection),
      Method::Function(method::TangentThroughPoint, &TangentThroughPoint),
      Method::Function(method::TangentAtAngle, &TangentAtAngle),
      Method::Function(method::TangentToCircle, &TangentToCircle),
      Method::Function(method::Rotate, &Rotate),
      Method::Function(method::Mirror, &Mirror),
      Method::Function(method::Scale, &Scale),
      Method::Function(method::PointSide, &PointSide),
      Method::Function(method::IntersectCircle, &IntersectCircle),
      Method::Function(method::JoinLine, &JoinWithLine),
      Method::Function(method::JoinCircle, &JoinWithCircle),
      Method::Function(method::FilletLine, &FilletWithLine),
      Method::Function(method::FilletCircle, &FilletWithCircle),
      Method::Function(method::DynamicExtend, &DynamicExtend),
      Method::Function(method::ParallelAtDistance, &ParallelAtDistance),
      Method::Function(method::ParallelThroughPoint, &ParallelThroughPoint),
      Method::Function(method::IntersectLine, &IsectParamSwitch),
      Method::Function(method::IntersectEllipse, &IsectParamSwitch),
      Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint),
  });
}

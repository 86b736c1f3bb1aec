// The methods of circles and circular arcs.

#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"
#include "model/objects/d_circle.h"
#include "model/pairs/pair_switch.h"

void AddDCircleMethods(ObjectDescriptor& descriptor) {
  descriptor.AddMethods({
      Method::Function(method::IntersectLine, &IsectParamSwitch),
      Method::Function(method::IntersectEllipse, &IsectParamSwitch),
      Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint),
  });
}

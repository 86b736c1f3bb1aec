// The methods of ellipses and elliptic arcs.

#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"
#include "model/objects/d_ellipse.h"
#include "model/pairs/pair_switch.h"

void AddDEllipseMethods(ObjectDescriptor& descriptor) {
  descriptor.AddMethods({
      Method::Function(method::IntersectLine, &IsectParamSwitch),
      Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint),
  });
}

// The methods of straight lines.

#include "model/catalog/method_ids.h"
#include "model/catalog/nearest_char_point.h"
#include "model/catalog/object_descriptor.h"
#include "model/objects/d_line.h"
#include "model/pairs/pair_switch.h"

void AddDLineMethods(ObjectDescriptor& descriptor) {
  descriptor.AddMethods({
      Method::Function(method::FilletCircle, &RoundParamSwitch),
      Method::Function(method::NearestCharPoint, &FindNearestCharacteristicPoint),
  });
}

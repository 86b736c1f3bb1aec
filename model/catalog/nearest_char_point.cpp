#include "model/catalog/nearest_char_point.h"

#include <cfloat>

#include "model/catalog/method_ids.h"
#include "model/catalog/object_supervisor.h"

namespace {

// The walk runs on every mouse move of the object snap: a symbol of a huge
// block must not stall the cursor, so only its first points count.
constexpr int kMaxCharPoints = 4096;

}  // namespace

int FindNearestCharacteristicPoint(EObject* object, SnapPointParam* param) {
  ObjectSupervisor* supervisor = CurrentSupervisor();
  if (!supervisor) return 0;
  CharPointParam point;
  if (supervisor->CallMethod(method::FirstCharPoint, object, &point) < 1) return 0;
  double best = DBL_MAX;
  int walked = 0;
  do {
    double distance = param->reference.Distance(point.point);
    if (distance < best) {
      best = distance;
      param->result = point.point;
    }
  } while (++walked < kMaxCharPoints && supervisor->CallMethod(method::NextCharPoint, object, &point) == 1);
  return 1;
}

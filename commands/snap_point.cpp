/*
 * Snaps a point of a construction window. It first tries the nearest characteristic point of an
 * object, when the document's switch allows it, and otherwise the active grid. It then applies the
 * orthogonal constraint against the reference point the window returns. Orthogonal applies that
 * last rule on its own.
 */
#include "commands/snap_point.h"

#include <cmath>
#include <memory>

#include "commands/nearest_object.h"
#include "model/catalog/method_ids.h"
#include "model/catalog/point_params.h"
#include "model/objects/check.h"
#include "platform/win/winuser.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

namespace {

// GetKeyState sets the high bit of its result while the key is held down.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The nearest characteristic point within the pick radius, when there is one.
bool SnapToObject(ConstructingWindow& window, VPt& point, Check* filter) {
  std::unique_ptr<CheckMethod> own;
  if (!filter) {
    ObjectSupervisor* supervisor = window.GetSupervisor();
    if (!supervisor) return false;
    own = std::make_unique<CheckMethod>(*supervisor, method::NearestCharPoint);
    filter = own.get();
  }
  DObject* nearest = FindNearestWithin(window, point, filter, FrozenMembers::Include);
  if (!nearest) return false;
  SnapPointParam param;
  param.reference = point;
  // Any answer from the method other than 1 leaves point unchanged.
  if (window.CallMethod(method::NearestCharPoint, nearest, &param) != 1) return false;
  point = param.result;
  return true;
}

}  // namespace

VPt Orthogonal(const VPt& point, const VPt& ref, bool swap) {
  // Example: point (5, 1) from ref (0, 0) gives |dx| 5 >= |dy| 1, so without swap the result is
  // (5, 0), and with swap it is (0, 1).
  const bool horizontal = std::fabs(point.x - ref.x) >= std::fabs(point.y - ref.y);
  if (horizontal != swap) return VPt(point.x, ref.y);
  return VPt(ref.x, point.y);
}

void SnapPoint(ConstructingWindow& window, VPt& point, Check* filter) {
  const ConstrDoc& doc = *window.document;
  const bool snapped = doc.switches.snap2GeoPoint && SnapToObject(window, point, filter);
  if (!snapped && doc.grid.active) doc.grid.Snap(point);
  // Control inverts the document's switch: with ortho on, holding Control turns the constraint
  // off; with ortho off, Control turns it on.
  if ((doc.switches.ortho != 0) == KeyDown(VK_CONTROL)) return;
  VPt ref(0, 0);
  if (!::SendMessage(window.GetHandle(), UM_PS_GETREFPOINT, 0, reinterpret_cast<LPARAM>(&ref))) return;
  point = Orthogonal(point, ref, KeyDown(VK_SHIFT));
}

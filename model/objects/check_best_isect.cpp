/*
 * Intersects the line given to SetLine, which must come first, with each object a search walks.
 * Every crossing found on both objects is sorted into the nearest before or after the split point.
 * Because every answer is DBL_MAX, the search itself never takes an object; the results are read
 * through NearestBefore and NearestAfter.
 */
#include "model/objects/check_best_isect.h"

#include <cfloat>
#include <typeinfo>

#include "model/isect/conic_intersection.h"
#include "model/objects/d_line.h"
#include "model/pairs/class_pair_tables.h"
#include "model/pairs/isect_param.h"
#include "model/pairs/pair_switch.h"
#include "model/view/drawing_view.h"

bool CheckBestIsect::SetLine(DLine* line, const VPt& split) {
  line_ = line;
  split_ = split;
  before_ = Best();
  after_ = Best();
  row_ = FindPairRow(ListIsect(), typeid(*line));
  return row_ != nullptr;
}

double CheckBestIsect::Distance(const DObject& object, const VPt& point, const VirtCoordSystem& /*cs*/,
                                void* /*context*/) {
  if (!line_ || !row_ || &object == line_ || !MayCrossOnBoth(*line_, object)) return DBL_MAX;
  VPt first = point, second = point;
  IsectParam isect;
  isect.pick1 = &first;
  isect.pick2 = &second;
  isect.other = const_cast<DObject*>(&object);
  isect.client = view_->GetSupervisor();
  const int code = CallPairMethod(row_, view_, line_, &isect);
  if (code <= 0) return DBL_MAX;
  // Every crossing on both objects counts, not only the one the method
  // chose: a curve's crossing nearer the point may lie on the other side.
  const VPt direction = line_->t2 - line_->t1;
  const int count = IsectResultCount(static_cast<uint16_t>(code));
  for (int k = 0; k < count; ++k) {
    // Result bits of 3 mark a crossing that lies on both objects; any other crossing is passed
    // over.
    if (IsectResultBits(static_cast<uint16_t>(code), k) != 3) continue;
    const VPt& p = isect.results[k];
    const double d = p.Distance(point);
    if (d <= 1e-6) continue;
    const VPt along = p - split_;
    // The sign of the dot product with the line's T1-to-T2 direction picks the side. For example,
    // with split (5,0), line (0,0)-(10,0) and crossing (2,1), along is (-3,1) and the product is
    // -30, so the crossing goes to before_.
    Best& side = along.x * direction.x + along.y * direction.y < 0.0 ? before_ : after_;
    if (d < side.distance) side = Best{p, d};
  }
  return DBL_MAX;
}

bool CheckBestIsect::Nearest(const Best& best, VPt* crossing) {
  if (best.distance == kNone) return false;
  *crossing = best.point;
  return true;
}

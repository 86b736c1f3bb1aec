#include "model/objects/check_best_isect.h"

#include <cfloat>
#include <typeinfo>

#include "model/isect/conic_intersection.h"
#include "model/objects/d_line.h"
#include "model/pairs/class_pair_tables.h"
#include "model/pairs/isect_param.h"
#include "model/pairs/pair_switch.h"
#include "model/view/drawing_view.h"

bool CheckBestIsect::SetLine(DLine* piece) {
  piece_ = piece;
  row_ = FindPairRow(ListIsect(), typeid(*piece));
  bestDistance_ = kNone;
  if (!row_) return false;
  return true;
}

double CheckBestIsect::Distance(const DObject& object, const VPt& point, const VirtCoordSystem& /*cs*/,
                                void* context) {
  auto* candidate = static_cast<Candidate*>(context);
  candidate->distance = kNone;
  if (!piece_ || !row_ || &object == piece_) return DBL_MAX;
  if (!MayCrossOnBoth(*piece_, object)) return DBL_MAX;

  VPt first = point, second = point;
  IsectParam isect;
  isect.pick1 = &first;
  isect.pick2 = &second;
  isect.other = const_cast<DObject*>(&object);
  isect.client = view_->GetSupervisor();
  const int code = CallPairMethod(row_, view_, piece_, &isect);
  if (code <= 0) return DBL_MAX;
  // Every crossing on both objects counts, not only the one the method
  // chose: a curve's nearer crossing may lie on the other piece.
  const int count = IsectResultCount(static_cast<uint16_t>(code));
  for (int k = 0; k < count; ++k) {
    if (IsectResultBits(static_cast<uint16_t>(code), k) != 3) continue;
    const double d = isect.results[k].Distance(point);
    if (d <= 1e-6 || d >= candidate->distance) continue;
    candidate->point = isect.results[k];
    candidate->distance = d;
  }
  return candidate->distance < kNone ? candidate->distance : DBL_MAX;
}

void CheckBestIsect::Accept(void* context) {
  // A nested block's search accepts its own nearest object, which may lie
  // farther than what the search has already found outside it.
  const auto* candidate = static_cast<const Candidate*>(context);
  if (candidate->distance < bestDistance_) {
    best_ = candidate->point;
    bestDistance_ = candidate->distance;
  }
}

void* CheckBestIsect::Begin() { return new Candidate; }

void CheckBestIsect::End(void* context) { delete static_cast<Candidate*>(context); }

#include "commands/check_nearest_isect.h"

#include <typeinfo>

#include "commands/nearest_object.h"
#include "model/objects/d_object.h"
#include "model/pairs/class_pair_tables.h"
#include "model/pairs/isect_param.h"
#include "model/pairs/pair_switch.h"
#include "shell/constructing_window.h"

namespace {

constexpr uint16_t kOneOnBoth = 0x103;  // one result, on the first object and the second

}  // namespace

bool CheckNearestIsect::FindClass() {
  row_ = first_ ? FindPairRow(ListIsect(), typeid(*first_)) : nullptr;
  return row_ != nullptr;
}

double CheckNearestIsect::Distance(const DObject& object, const VPt& point, const VirtCoordSystem& cs, void*) {
  measured_ = kNone;
  if (!row_ || !WithinPickRadius(window_, object.Distance(cs, point))) return kNone;
  VPt first = point, second = point;
  IsectParam isect;
  isect.pick1 = &first;
  isect.pick2 = &second;
  isect.other = const_cast<DObject*>(&object);
  isect.client = window_.GetSupervisor();
  if (CallPairMethod(row_, &window_, first_, &isect) <= 0 || isect.code != kOneOnBoth) return kNone;
  found_ = isect.chosen;
  measured_ = found_.Distance(point);
  return measured_;
}

void CheckNearestIsect::Accept(void*) {
  // A nested search calls this for its own minima: only a crossing nearer
  // than all before it in the whole search counts.
  if (measured_ < best_) {
    best_ = measured_;
    crossing_ = found_;
  }
}

void* CheckNearestIsect::Begin() {
  if (depth_++ == 0) {
    best_ = kNone;
    crossing_ = VPt();
  }
  return this;
}

void CheckNearestIsect::End(void*) { --depth_; }

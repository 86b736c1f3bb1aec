/*
 * Finds where two picked objects intersect by running object pickers as child handlers and
 * reacting to their picked, moved and cancelled messages. The first pick gives first_ and its row
 * of the intersection table. With fast intersection on, TryFirst can finish at once with the
 * nearest crossing. Otherwise a second picker over the row's partner classes gives second_, and
 * TrySecond asks the pair method for the crossing that the second pick chooses. While there is no
 * crossing, the result follows the current pick position.
 */
#include "commands/ps_intersect_point.h"

#include <typeinfo>

#include "commands/check_nearest_isect.h"
#include "commands/nearest_object.h"
#include "commands/object_server.h"
#include "model/objects/d_object.h"
#include "model/pairs/class_pair_tables.h"
#include "model/pairs/isect_param.h"
#include "model/pairs/pair_switch.h"
#include "shell/constructing_window.h"
#include "shell/program_messages.h"

DEFINE_RESPONSE_TABLE1(PSIntersectPoint, PointServer)
  EV_MESSAGE(UM_OS_PICKED, UmOsPicked),
  EV_MESSAGE(UM_OS_MOVED, UmOsMoved),
  EV_MESSAGE(UM_OS_CANCELLED, UmOsCancelled),
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONDOWN,
END_RESPONSE_TABLE;

PSIntersectPoint::PSIntersectPoint(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window,
                                   VPt* result, CEventHandler* before, PointServer* previous)
    : PointServer(owner, stencil, window, result, before, previous), modeBits_(SnapModeBits) {
  // The snap-mode constructor starts picking at once; the other constructor waits for
  // StartObjectPick.
  StartObjectPick();
}

PSIntersectPoint::PSIntersectPoint(CEHOwner* owner, ConstructingWindow* window, VPt* result, CEventHandler* before,
                                   uint8_t modeBits)
    : PointServer(owner, nullptr, window, result, before), modeBits_(modeBits) {}

void PSIntersectPoint::StartObjectPick() {
  secondStage_ = false;
  crossing_ = false;
  // The picker writes the object and the cursor position into first_ and firstPick_ and reports
  // back to this server.
  new OSList(this, window_, &first_, &firstPick_, ListIsect(), nullptr, (modeBits_ & FrozenFirst) != 0);
}

void PSIntersectPoint::StartSecondPick() {
  secondStage_ = true;
  crossing_ = false;
  second_ = nullptr;
  // Only the classes listed in the first object's row can be picked second.
  new OSList(this, window_, &second_, &secondPick_, row_->seconds, nullptr, (modeBits_ & FrozenSecond) != 0);
}

// Between a pick and the next picker the mouse is not the cursor's.
void PSIntersectPoint::EvMouseMove(UINT, const owl::TPoint&) {}
void PSIntersectPoint::EvLButtonDown(UINT, const owl::TPoint&) {}

bool PSIntersectPoint::IsMine(LPARAM owner) const {
  // Compared through the CEHOwner base, since that is the address the pickers report; under
  // multiple inheritance it can differ from this.
  return owner == reinterpret_cast<LPARAM>(static_cast<const CEHOwner*>(this));
}

bool PSIntersectPoint::NearerThanRadius(const DObject* object, const VPt& pick) const {
  // A null object is never near.
  return object && WithinPickRadius(*window_, object->Distance(window_->coordSystem, pick));
}

bool PSIntersectPoint::TryIntersection() {
  crossing_ = secondStage_ ? TrySecond() : TryFirst();
  return crossing_;
}

bool PSIntersectPoint::TryFirst() {
  if (!NearerThanRadius(first_, firstPick_)) return false;
  row_ = FindPairRow(ListIsect(), typeid(*first_));
  // Without a row, or with fast intersection off, a single pick cannot give the point.
  if (!row_ || !window_->document->switches.fastIsection) return false;
  CheckNearestIsect check(*window_, first_);
  if (!check.FindClass()) return false;
  // FrozenSecond also lets the search for the crossing object take frozen objects.
  const FrozenMembers frozen = (modeBits_ & FrozenSecond) ? FrozenMembers::Include : FrozenMembers::Skip;
  second_ = FindNearestWithin(*window_, firstPick_, &check, frozen);
  if (!second_) return false;
  saved_ = check.Crossing();
  *result_ = saved_;
  return true;
}

bool PSIntersectPoint::TrySecond() {
  if (!row_ || !NearerThanRadius(second_, secondPick_)) return false;
  // The first pick is copied because the pair method receives pointers to both picks.
  VPt first = firstPick_;
  saved_ = secondPick_;
  IsectParam isect;
  isect.pick1 = &first;
  isect.pick2 = &saved_;
  isect.other = second_;
  isect.client = window_->GetSupervisor();
  // Success needs a positive return and the 0x100 bit in isect.code; isect.chosen then holds the
  // point.
  if (CallPairMethod(row_, window_, first_, &isect) <= 0 || !(isect.code & 0x100)) return false;
  *result_ = isect.chosen;
  return true;
}

LRESULT PSIntersectPoint::UmOsPicked(WPARAM, LPARAM owner) {
  if (!IsMine(owner)) {
    Decline();
    return 0;
  }
  if (TryIntersection()) {
    Accept();
    return 1;
  }
  // TryFirst sets row_ only when the pick is near the object, so the row is looked up again here.
  // In the second stage the row is kept and the second pick is asked for again.
  if (!secondStage_) row_ = first_ ? FindPairRow(ListIsect(), typeid(*first_)) : nullptr;
  if (row_) {
    StartSecondPick();
  } else {
    StartObjectPick();
  }
  return 1;
}

LRESULT PSIntersectPoint::UmOsMoved(WPARAM, LPARAM owner) {
  if (!IsMine(owner)) {
    Decline();
    return 0;
  }
  // Without a crossing, the result shows the current pick position.
  if (!TryIntersection()) *result_ = secondStage_ ? secondPick_ : firstPick_;
  Moved();
  return 1;
}

LRESULT PSIntersectPoint::UmOsCancelled(WPARAM, LPARAM owner) {
  if (!IsMine(owner)) {
    Decline();
    return 0;
  }
  Cancel();
  return 1;
}

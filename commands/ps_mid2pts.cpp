/*
 * Finds the midpoint of two points by running two nested cursor inputs in turn, each a child of
 * this server that reports to it. The constructor asks for the first point into first_. The first
 * acceptance copies it into second_ and asks again. The second acceptance writes the average to
 * the result and accepts. While the first point is pending, moves report first_; after that they
 * report the running midpoint, so the result follows the cursor.
 */
#include "commands/ps_mid2pts.h"

#include "shell/program_messages.h"

DEFINE_RESPONSE_TABLE1(PSMid2Pts, PointServer)
  EV_MESSAGE(UM_PS_ACCEPTED, UmPsAccepted),
  EV_MESSAGE(UM_PS_CANCELLED, UmPsCancelled),
  EV_MESSAGE(UM_PS_MOVED, UmPsMoved),
END_RESPONSE_TABLE;

PSMid2Pts::PSMid2Pts(CEHOwner* owner, PointServerStencil* stencil, ConstructingWindow* window, VPt* result,
                     CEventHandler* before, PointServer* previous)
    : PointServer(owner, stencil, window, result, before, previous) {
  AskPoint(&first_);
}

void PSMid2Pts::AskPoint(VPt* target) {
  // The child belongs in this server's own list (never the command's): it
  // goes with this server when it closes.
  if (PointServerStencil* cursor = PointServerStencil::ById(snap_mode::Cursor))
    cursor->CreateServer(this, window_, target, nullptr, this);
}

bool PSMid2Pts::Mine(LPARAM owner) const {
  // Matches only reports from inputs created with this server as their owner, as AskPoint creates
  // them.
  return reinterpret_cast<const CEHOwner*>(owner) == static_cast<const CEHOwner*>(this);
}

LRESULT PSMid2Pts::UmPsAccepted(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (firstPending_) {
    firstPending_ = false;
    // Seeding second_ makes the midpoint start at the first point, e.g. (2,4) and (2,4) give
    // (2,4), until the cursor moves, say to (6,8), giving (4,6).
    second_ = first_;
    AskPoint(&second_);
    return 1;
  }
  if (result_) *result_ = VPt((first_.x + second_.x) / 2, (first_.y + second_.y) / 2);
  Accept();
  return 1;
}

LRESULT PSMid2Pts::UmPsCancelled(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  Cancel();
  return 1;
}

LRESULT PSMid2Pts::UmPsMoved(WPARAM, LPARAM owner) {
  if (!Mine(owner)) return Decline(), 0;
  if (result_) *result_ = firstPending_ ? first_ : VPt((first_.x + second_.x) / 2, (first_.y + second_.y) / 2);
  Moved();
  return 1;
}

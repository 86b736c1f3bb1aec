/*
 * Extends the intersection input so the picked objects, the pick points and the crossing flag
 * reach the command through PickedPair on every move and on acceptance.
 */
#include "commands/ps_intersection.h"

DEFINE_RESPONSE_TABLE1(PSIntersection, PSIntersectPoint)
  EV_WM_CHAR,
END_RESPONSE_TABLE;

PSIntersection::PSIntersection(CEHOwner* owner, ConstructingWindow* window, VPt* intersection, PickedPair* picked,
                               uint8_t modeBits)
    : PSIntersectPoint(owner, window, intersection, nullptr, modeBits), picked_(picked) {
  StartObjectPick();
}

void PSIntersection::CopyOut() {
  picked_->first = FirstObject();
  picked_->second = SecondObject();
  picked_->firstPick = FirstPick();
  // Before the second stage, both pick fields hold the first pick.
  picked_->secondPick = PicksSecond() ? SecondPick() : FirstPick();
  picked_->crossing = HasCrossing();
}

void PSIntersection::Accept() {
  // Copied before the base reports, so the command reads current values.
  CopyOut();
  PSIntersectPoint::Accept();
}

void PSIntersection::Moved() {
  CopyOut();
  PSIntersectPoint::Moved();
}

// Letters would switch a snap mode; the command decides about its keys.
void PSIntersection::EvChar(UINT, UINT, UINT) { Decline(); }

#pragma once
// PSIntersection: the intersection input of the two-object modifiers. The
// user picks two objects that intersect (with the drawing's fast
// intersection on, one pick near a crossing gives both); on every move and
// on the click the objects, the two pick points and whether there is a
// crossing yet are copied out to the command, and the crossing into the
// result. Snap-mode keys do not switch it; Esc reaches its object picker.

#include <cstdint>

#include "commands/ps_intersect_point.h"

// What the intersection input hands its command.
struct PickedPair {
  DObject* first = nullptr;
  DObject* second = nullptr;
  VPt firstPick;
  VPt secondPick;     // the first pick until the second object is picked
  bool crossing = false;  // whether the result holds a crossing of the two
};

class PSIntersection : public PSIntersectPoint {
 public:
  // Starts with the pick of the first object.
  PSIntersection(CEHOwner* owner, ConstructingWindow* window, VPt* intersection, PickedPair* picked,
                 uint8_t modeBits);

  void Accept() override;
  void Moved() override;

 private:
  void CopyOut();
  void EvChar(UINT key, UINT repeat, UINT flags);

  PickedPair* picked_;

  DECLARE_RESPONSE_TABLE(PSIntersection);
};

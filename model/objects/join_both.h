#pragma once
// The last step of fillets and chamfers: both objects are joined to the
// new piece's ends, and they change together or not at all.

#include "model/objects/object_geometry.h"
#include "model/pairs/pair_params.h"

// Joins a geometry copy of a to b at pointA (with pickA as its pick), then
// b to a at pointB (with pickB); a takes the copy's geometry only when both
// joins succeeded. 1 done, 0 refused.
template <class A, class B>
int JoinBoth(A* a, B* b, VPt* pickA, VPt* pickB, VPt* pointA, VPt* pointB, int (*joinA)(A*, PairEditParam*),
             int (*joinB)(B*, PairEditParam*)) {
  A joined;
  AssignGeometry(joined, *a);
  PairEditParam first;
  first.pick1 = pickA;
  first.pick2 = pickB;
  first.other = b;
  first.point = pointA;
  if (joinA(&joined, &first) != 1) return 0;
  PairEditParam second;
  second.pick1 = pickB;
  second.pick2 = pickA;
  second.other = a;
  second.point = pointB;
  if (joinB(b, &second) != 1) return 0;
  AssignGeometry(*a, joined);
  return 1;
}

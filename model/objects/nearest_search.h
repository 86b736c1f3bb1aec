#pragma once
// One nearest-object search of a block (DBlock::FindNearest) with its
// arguments: the walk over members in the order given, and the same answer
// taken from the block's spatial index nearest first.

#include <vector>

#include "model/list.h"
#include "model/objects/d_block.h"

class MemberIndex;

struct NearestSearch {
  const VirtCoordSystem& cs;
  const VPt& point;
  Check* check;
  Nesting nesting;
  const Group* groupFilter;
  FrozenMembers frozen;
  double radius;

  // The first of the members, in the order given, at the smallest
  // distance; each is looked at as the walk over the whole block looks at
  // it, and the check hears the walk as it goes.
  DObject* Among(const Vexa::List<DObject>& members, double& distance) const;
  DObject* Among(const std::vector<DObject*>& members, double& distance) const;

  // The same answer from the index, members nearest first; only for
  // searches that measure only (MeasuresOnly), whose check hears nothing
  // of the order. Of equally distant members the first in the block wins.
  DObject* NearestFirst(const MemberIndex& index, double& distance) const;

  // What the walk makes of one member: false when it passes the member
  // by; else the candidate (null when a nested block had none) at the
  // distance d, measured here by the check or in a nested block.
  bool Measure(DObject* member, void* context, DObject*& candidate, double& d, bool& measuredHere) const;

  // Debug builds check each answer from the index against the walk over
  // all members, and stop the program when they differ: an object changed
  // without its block or the geometry epoch hearing of it.
  void ExpectSameAsWalk(const Vexa::List<DObject>& members, const DObject* found, double distance) const;
};

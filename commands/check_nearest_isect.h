#pragma once
// The filter of the intersection snap's nearest-crossing search: each
// candidate near the cursor is intersected with a first object, and the
// candidate whose single crossing on both objects lies nearest the cursor
// wins; the check keeps that crossing.
//
// A search walks nested blocks with searches of their own, each of which
// reports its own minima; the check keeps one context for the outermost
// search and takes only crossings nearer than every one seen in it, so a
// nested block cannot replace the crossing of the object that won.

#include "model/objects/check.h"
#include "model/vpt.h"

class Cl1Node;
class ConstructingWindow;
class DObject;

class CheckNearestIsect : public Check {
 public:
  CheckNearestIsect(ConstructingWindow& window, DObject* first) : window_(window), first_(first) {}

  // Finds the first object's row of the intersection table; false when its
  // class intersects with nothing.
  bool FindClass();
  const Cl1Node* Row() const { return row_; }

  // The distance from the point to the candidate's crossing with the first
  // object; the largest double when the candidate lies beyond the pick
  // radius or the two have no single crossing on both.
  double Distance(const DObject& object, const VPt& point, const VirtCoordSystem& cs, void* context) override;
  void Accept(void* context) override;
  void* Begin() override;
  void End(void* context) override;

  // The crossing of the nearest candidate of the last search.
  const VPt& Crossing() const { return crossing_; }

 private:
  static constexpr double kNone = 1.7976931348623157e308;

  ConstructingWindow& window_;
  DObject* first_;
  const Cl1Node* row_ = nullptr;
  int depth_ = 0;           // nested Begin calls of one search
  double best_ = kNone;     // the smallest distance of the search
  double measured_ = kNone;  // the candidate just measured
  VPt found_;                // its crossing
  VPt crossing_;
};

#pragma once
// The nearest-object check of the interrupt: measures each object by its
// crossing with a line piece, and keeps the crossing nearest the search
// point over the whole search, nested blocks included.

#include "model/objects/check.h"
#include "model/vpt.h"

class Cl1Node;
class DLine;
class DrawingView;

class CheckBestIsect : public Check {
 public:
  explicit CheckBestIsect(DrawingView* view) : view_(view) {}

  // Takes the piece and its row of the intersection table; false when its
  // class has none. Forgets the crossing found for an earlier piece.
  bool SetLine(DLine* piece);

  // The distance from the search point of the object's nearest crossing
  // that lies on both the piece and the object, other than the search point
  // itself; the largest double when there is none. Objects whose box
  // misses the piece's are not intersected.
  double Distance(const DObject& object, const VPt& point, const VirtCoordSystem& cs, void* context) override;
  void Accept(void* context) override;
  void* Begin() override;
  void End(void* context) override;

  // The nearest crossing of the search; valid when Found().
  const VPt& BestIntersection() const { return best_; }
  bool Found() const { return bestDistance_ < kNone; }

 private:
  struct Candidate {
    VPt point;
    double distance = kNone;
  };
  static constexpr double kNone = 1.7976931348623157e308;

  const Cl1Node* row_ = nullptr;
  DLine* piece_ = nullptr;
  DrawingView* view_;
  VPt best_;
  double bestDistance_ = kNone;
};

#pragma once
// The nearest-object check of the interrupt: walks the objects of a block
// and keeps, on either side of a point of a line, the crossing with them
// that lies nearest that point. One walk serves both sides, so a preview
// in a large drawing touches every object once.

#include "model/objects/check.h"
#include "model/vpt.h"

class Cl1Node;
class DLine;
class DrawingView;

class CheckBestIsect : public Check {
 public:
  explicit CheckBestIsect(DrawingView* view) : view_(view) {}

  // Takes the line and its row of the intersection table, and the point
  // (on the line) that parts its two sides; false when the line's class has
  // no row. Forgets the crossings of an earlier search.
  bool SetLine(DLine* line, const VPt& split);

  // Looks at every crossing of the line with the object that lies on both
  // (farther than 1e-6 from the search point) and keeps the nearest on each
  // side. Objects whose box misses the line's are not intersected. The
  // check keeps the crossings itself: it answers the largest double, so
  // that nested blocks' searches cannot replace a nearer crossing found
  // outside them.
  double Distance(const DObject& object, const VPt& point, const VirtCoordSystem& cs, void* context) override;

  // The nearest crossing towards the line's T1 and towards its T2; false
  // when there is none on that side.
  bool NearestBefore(VPt* crossing) const { return Nearest(before_, crossing); }
  bool NearestAfter(VPt* crossing) const { return Nearest(after_, crossing); }

 private:
  struct Best {
    VPt point;
    double distance = kNone;
  };
  static constexpr double kNone = 1.7976931348623157e308;
  static bool Nearest(const Best& best, VPt* crossing);

  const Cl1Node* row_ = nullptr;
  DLine* line_ = nullptr;
  VPt split_;
  DrawingView* view_;
  Best before_, after_;
};

#include "model/segment_clipping.h"

namespace {

// The points where the segment meets the border of the box: at most one
// per edge, so four at most.
class BorderPoints {
 public:
  void Add(const VPt& p) {
    if (count_ < 4) points_[count_++] = p;
  }
  bool Empty() const { return count_ == 0; }

  // The border point nearest to p. Where the segment passes through a
  // corner two edges give the same point, and where an end lies on the
  // border that end is one of the points: the nearest point is still the
  // one where the segment crosses the border on p's side.
  VPt NearestTo(const VPt& p) const {
    VPt best = points_[0];
    double bestDistance = SquaredDistance(best, p);
    for (int i = 1; i < count_; ++i) {
      const double d = SquaredDistance(points_[i], p);
      if (d < bestDistance) {
        bestDistance = d;
        best = points_[i];
      }
    }
    return best;
  }

 private:
  static double SquaredDistance(const VPt& a, const VPt& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
  }

  VPt points_[4];
  int count_ = 0;
};

bool Between(double c, double a, double b) { return a <= b ? a <= c && c <= b : b <= c && c <= a; }

// Where the segment meets the vertical edge x = c between minY and maxY.
void MeetVerticalEdge(const VPt& p1, const VPt& p2, double c, double minY, double maxY, BorderPoints& points) {
  if (p1.x == p2.x || !Between(c, p1.x, p2.x)) return;
  const double slope = (p2.y - p1.y) / (p2.x - p1.x);
  const double y = p1.y == p2.y ? p1.y : p1.y + slope * (c - p1.x);
  if (minY <= y && y <= maxY) points.Add(VPt(c, y));
}

// Where the segment meets the horizontal edge y = c between minX and maxX.
void MeetHorizontalEdge(const VPt& p1, const VPt& p2, double c, double minX, double maxX, BorderPoints& points) {
  if (p1.y == p2.y || !Between(c, p1.y, p2.y)) return;
  const double x = p1.x == p2.x ? p1.x : p1.x + (c - p1.y) / ((p2.y - p1.y) / (p2.x - p1.x));
  if (minX <= x && x <= maxX) points.Add(VPt(x, c));
}

}  // namespace

bool ClipSegmentToBox(VPt& p1, VPt& p2, const BoundingBox& box) {
  const bool p1Inside = box.Contains(p1);
  const bool p2Inside = box.Contains(p2);
  if (p1Inside && p2Inside) return true;

  BorderPoints points;
  MeetVerticalEdge(p1, p2, box.min.x, box.min.y, box.max.y, points);
  MeetVerticalEdge(p1, p2, box.max.x, box.min.y, box.max.y, points);
  MeetHorizontalEdge(p1, p2, box.min.y, box.min.x, box.max.x, points);
  MeetHorizontalEdge(p1, p2, box.max.y, box.min.x, box.max.x, points);
  if (points.Empty()) return false;

  // Each outside end moves to the border point on its own side.
  const VPt end1 = p1Inside ? p1 : points.NearestTo(p1);
  const VPt end2 = p2Inside ? p2 : points.NearestTo(p2);
  p1 = end1;
  p2 = end2;
  return true;
}

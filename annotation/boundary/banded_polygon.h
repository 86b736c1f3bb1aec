#pragma once
// A closed outline prepared for many inside tests: its edges sorted into
// horizontal bands, so a test casts its ray only across the edges of its
// own band.

#include <vector>

#include "model/vpt.h"

class BandedPolygon {
 public:
  // closed: the first point repeated at the end.
  explicit BandedPolygon(const std::vector<VPt>& closed);
  // Parity of the crossings of a ray to the right.
  bool Contains(const VPt& p) const;

 private:
  int Band(double y) const;

  const std::vector<VPt>& points_;
  double y0_ = 0, y1_ = 0, height_ = 0;
  int bands_ = 0;
  std::vector<int> first_;  // band b's edges are edges_[first_[b], first_[b + 1])
  std::vector<int> edges_;  // edge i runs from points_[i] to points_[i + 1]
};

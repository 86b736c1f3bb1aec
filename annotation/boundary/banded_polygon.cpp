/*
 * Indexes a closed outline's edges by horizontal band once, then answers even-odd inside tests by
 * casting a ray only across the edges of the point's band. The constructor counts each edge into
 * every band its y range touches, turns the counts into offsets with a prefix sum, and then fills
 * edges_ in a second pass. Contains reads that band's slice through Band. The outline is held by
 * reference, so it must outlive this object.
 */
#include "annotation/boundary/banded_polygon.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Band entries allowed per edge on average; an outline of many edges that
// each span many bands (a comb) is tested in one band instead.
constexpr size_t kEntriesPerEdge = 16;

}  // namespace

BandedPolygon::BandedPolygon(const std::vector<VPt>& closed) : points_(closed) {
  const int edges = static_cast<int>(closed.size()) - 1;
  // With fewer than two points, or with a non-finite y below, bands_ stays 0, so Contains answers
  // false for every point.
  if (edges < 1) return;
  y0_ = HUGE_VAL;
  y1_ = -HUGE_VAL;
  for (const VPt& p : closed) {
    y0_ = std::min(y0_, p.y);
    y1_ = std::max(y1_, p.y);
  }
  if (!std::isfinite(y0_) || !std::isfinite(y1_)) return;
  // At most two tries, first with about 2·sqrt(edges) bands (100 edges give 20), then with one
  // band, where each edge is entered exactly once.
  for (int bands : {std::max(1, 2 * static_cast<int>(std::sqrt(static_cast<double>(edges)))), 1}) {
    // A flat outline (y1_ equal to y0_) gets one band, so height_ is never used as a zero divisor
    // in Band.
    bands_ = y1_ > y0_ ? bands : 1;
    height_ = (y1_ - y0_) / bands_;
    first_.assign(bands_ + 1, 0);
    for (int i = 0; i < edges; ++i)
      for (int b = Band(std::min(closed[i].y, closed[i + 1].y)); b <= Band(std::max(closed[i].y, closed[i + 1].y));
           ++b)
        ++first_[b + 1];
    std::partial_sum(first_.begin(), first_.end(), first_.begin());
    // The total entry count sits in first_.back(); above 16 per edge, the loop redoes the counting
    // with one band.
    if (bands_ == 1 || static_cast<size_t>(first_.back()) <= kEntriesPerEdge * edges) break;
  }
  edges_.resize(first_.back());
  std::vector<int> fill(first_.begin(), first_.end() - 1);
  for (int i = 0; i < edges; ++i)
    for (int b = Band(std::min(closed[i].y, closed[i + 1].y)); b <= Band(std::max(closed[i].y, closed[i + 1].y)); ++b)
      edges_[fill[b]++] = i;
}

int BandedPolygon::Band(double y) const {
  return bands_ == 1 ? 0 : std::clamp(static_cast<int>((y - y0_) / height_), 0, bands_ - 1);
}

bool BandedPolygon::Contains(const VPt& p) const {
  // The negated range test also rejects a NaN y.
  if (bands_ == 0 || !(p.y >= y0_ && p.y <= y1_)) return false;
  const int b = Band(p.y);
  bool inside = false;
  for (int k = first_[b]; k < first_[b + 1]; ++k) {
    const VPt& a = points_[edges_[k]];
    const VPt& c = points_[edges_[k] + 1];
    if ((a.y > p.y) != (c.y > p.y) && p.x < a.x + (p.y - a.y) * (c.x - a.x) / (c.y - a.y)) inside = !inside;
  }
  return inside;
}

#pragma once
// A tree of boxes, built once, for finding the boxes that meet an area.
//
// The boxes are sorted along a space-filling curve of their centres and
// packed sixteen to a leaf; each level above bounds sixteen nodes of the
// level below. Only the nodes keep boxes (single precision, rounded
// outwards by the caller), so a box costs its payload's four bytes and a
// sixteenth of a node: a leaf that meets the area yields every payload it
// holds, and the caller tests each one itself. Boxes are sorted by size
// first, so that a long object does not widen the leaves of the small
// objects around its middle.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/objects/build_scratch.h"

struct FloatBox {
  float minX, minY, maxX, maxY;

  bool Meets(const FloatBox& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
  void Add(const FloatBox& o) {
    minX = std::min(minX, o.minX);
    minY = std::min(minY, o.minY);
    maxX = std::max(maxX, o.maxX);
    maxY = std::max(maxY, o.maxY);
  }
};

class PackedBoxTree {
 public:
  static constexpr uint32_t Fanout = 16;

  PackedBoxTree() = default;
  // The tree over count boxes, the i-th with payloads[i], or with i when
  // payloads is null. The boxes must be finite and bounds must hold them
  // all. The workers share the passes; the working memory is given back
  // to the system (build_scratch.h).
  PackedBoxTree(const FloatBox* boxes, const uint32_t* payloads, size_t count, const FloatBox& bounds,
                Vexa::BuildWorkers& workers);

  bool IsEmpty() const { return payloads_.empty(); }
  size_t Size() const { return payloads_.size(); }
  // The box around every entry; meaningful only when not empty.
  const FloatBox& Bounds() const { return nodes_.back(); }

  // Calls visit(payload) for each entry of every leaf that meets the area,
  // in the tree's order.
  template <class Visit>
  void Search(const FloatBox& area, Visit&& visit) const;

  // A node waiting in a search nearest first, with its box's distance.
  struct Reached {
    double distance;
    uint32_t level, node;
    // The nearest on top of a heap.
    bool operator<(const Reached& o) const { return distance > o.distance; }
  };
  // Calls visit(payload) for each entry of the leaves, leaf by leaf in the
  // order of their boxes' distance from (x, y) (the larger of the
  // distances along x and along y), as long as that distance is not above
  // limit, which visit may lower. heap is the search's working storage.
  template <class Visit>
  void NearestFirst(double x, double y, std::vector<Reached>& heap, const double& limit, Visit&& visit) const;

  size_t MemoryBytes() const {
    return payloads_.capacity() * sizeof(uint32_t) + nodes_.capacity() * sizeof(FloatBox) +
           levelStarts_.capacity() * sizeof(uint32_t);
  }

 private:
  // Where the payloads of the leaf starting at first end, and the children
  // of a node starting at first on the level below: after Fanout of them,
  // or earlier at the end of what the level holds.
  uint32_t LeafEnd(uint32_t first) const {
    return std::min(first + Fanout, static_cast<uint32_t>(payloads_.size()));
  }
  uint32_t ChildrenEnd(uint32_t below, uint32_t first) const {
    return std::min(first + Fanout, levelStarts_[below + 1] - levelStarts_[below]);
  }

  Vexa::MappedVector<uint32_t> payloads_;  // leaf by leaf
  Vexa::MappedVector<FloatBox> nodes_;     // the leaves, then each level above, the root last
  std::vector<uint32_t> levelStarts_;      // where each level begins in nodes_, and the end
};

// The larger of the distances from (x, y) to the box along x and along y;
// 0 inside.
inline double AxisDistance(const FloatBox& b, double x, double y) {
  const double dx = std::max({static_cast<double>(b.minX) - x, x - b.maxX, 0.0});
  const double dy = std::max({static_cast<double>(b.minY) - y, y - b.maxY, 0.0});
  return std::max(dx, dy);
}

template <class Visit>
void PackedBoxTree::NearestFirst(double x, double y, std::vector<Reached>& heap, const double& limit,
                                 Visit&& visit) const {
  heap.clear();
  if (payloads_.empty()) return;
  heap.push_back({AxisDistance(nodes_.back(), x, y), static_cast<uint32_t>(levelStarts_.size() - 2), 0});
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end());
    const Reached at = heap.back();
    heap.pop_back();
    if (at.distance > limit) break;
    const uint32_t first = at.node * Fanout;
    if (at.level == 0) {
      for (uint32_t i = first, end = LeafEnd(first); i < end; ++i) visit(payloads_[i]);
      continue;
    }
    const uint32_t below = at.level - 1;
    const uint32_t end = ChildrenEnd(below, first);
    for (uint32_t child = first; child < end; ++child) {
      const double d = AxisDistance(nodes_[levelStarts_[below] + child], x, y);
      if (d > limit) continue;
      heap.push_back({d, below, child});
      std::push_heap(heap.begin(), heap.end());
    }
  }
}

template <class Visit>
void PackedBoxTree::Search(const FloatBox& area, Visit&& visit) const {
  if (payloads_.empty() || !nodes_.back().Meets(area)) return;
  // Depth-first; a level holds at most Fanout children of one node on the
  // stack at a time.
  struct Pending {
    uint32_t level, node;
  };
  Pending stack[Fanout * 8];
  int top = 0;
  stack[top++] = {static_cast<uint32_t>(levelStarts_.size() - 2), 0};
  while (top > 0) {
    const Pending at = stack[--top];
    const uint32_t first = at.node * Fanout;
    if (at.level == 0) {
      for (uint32_t i = first, end = LeafEnd(first); i < end; ++i) visit(payloads_[i]);
      continue;
    }
    const uint32_t below = at.level - 1;
    const uint32_t end = ChildrenEnd(below, first);
    // Pushed last to first, so the children are visited in order.
    for (uint32_t child = end; child-- > first;)
      if (nodes_[levelStarts_[below] + child].Meets(area)) stack[top++] = {below, child};
  }
}

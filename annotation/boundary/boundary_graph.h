#pragma once
// The intersection graph of the boundary search. Two segments link where
// they cross or touch (ends within 1e-6 of each other count as touching;
// exactly equal segments and parallel ones do not link). The nodes of a
// segment are joined by edges in their order along it; what lies before
// its first and after its last node is no edge. Nodes with fewer than two
// neighbours are pruned, repeatedly, so only edges on closed outlines (and
// bridges between them) remain.
//
// Candidate pairs come from a uniform grid, node points are merged through
// a hash of 1e-6 cells, and every list is built by one sort, so the graph
// costs about n log n for n segments and does not depend on addresses.

#include <cstdint>
#include <vector>

#include "annotation/boundary/boundary_segments.h"
#include "annotation/boundary/node_cells.h"
#include "model/vpt.h"

// A number that grows with the direction's angle as atan2 does, from just
// above -pi to pi, without a trigonometric call: for ordering directions.
inline double PseudoAngle(const VPt& d) {
  const double sum = (d.x < 0 ? -d.x : d.x) + (d.y < 0 ? -d.y : d.y);
  if (sum == 0) return 0;
  const double p = d.x / sum;
  return d.y < 0 ? p - 1 : 1 - p;
}

class BoundaryGraph {
 public:
  BoundaryGraph(const std::vector<BoundarySegment>& segments, EscapeCheck& escape);

  int NodeCount() const { return static_cast<int>(points_.size()); }
  const VPt& Point(int node) const { return points_[node]; }
  // The directed edges leaving a node are [First(node), First(node + 1)),
  // in counter-clockwise order of their direction; a pruned node has none.
  int First(int node) const { return first_[node]; }
  int Degree(int node) const { return first_[node + 1] - first_[node]; }
  int DirectedEdgeCount() const { return static_cast<int>(to_.size()); }
  int From(int edge) const { return from_[edge]; }
  int To(int edge) const { return to_[edge]; }
  // The edge that follows edge on the face to its left: at its end node,
  // the first edge clockwise from the way back.
  int NextOnLeftFace(int edge) const;
  // The directed edge from node to neighbour, or -1.
  int EdgeBetween(int node, int neighbour) const;

 private:
  struct Incidence {
    int segment;
    double along;  // distance from the segment's start
    int node;
  };

  // The node closer than 1e-6 to p, or a new one there.
  int FindOrAddNode(const VPt& p);
  // Links the pair when they meet.
  void Meet(const std::vector<BoundarySegment>& segments, int i, int j);
  // All pairs whose boxes share a grid cell, each pair once.
  void LinkCandidatePairs(const std::vector<BoundarySegment>& segments, EscapeCheck& escape);
  // Puts the incidences in order of segment, then along it.
  void SortIncidences(size_t segments);
  // Undirected edges between consecutive nodes along each segment, pruned.
  std::vector<std::pair<int, int>> PrunedEdges() const;
  void BuildDirectedEdges(const std::vector<std::pair<int, int>>& edges);

  std::vector<VPt> points_;
  std::vector<int> nextInCell_;                 // nodes sharing a 1e-6 cell
  NodeCells cells_;
  std::vector<Incidence> incidences_;
  std::vector<int> first_;
  std::vector<int> from_;
  std::vector<int> to_;
  std::vector<int> reverse_;  // the opposite directed edge
};

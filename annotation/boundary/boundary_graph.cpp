/*
 * Turns boundary segments into a planar graph. Candidate pairs from a grid are intersected, and
 * the meeting points are merged into nodes. Each segment is split into edges between its
 * consecutive nodes, and dangling nodes are pruned. The remaining edges are stored as directed
 * edges sorted counter-clockwise around each node. The constructor's order matters: SortIncidences
 * needs every incidence, PrunedEdges pairs neighbours along a segment only once they are sorted,
 * and BuildDirectedEdges needs the final node count. NextOnLeftFace then walks faces through
 * reverse_ and each node's angular order.
 */
#include "annotation/boundary/boundary_graph.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The merge distance equals the node cell size, so any point within kTouch of a node lies in that
// node's cell or one of its eight neighbours.
constexpr double kTouch = 1e-6;
constexpr double kCell = 1e-6;
// A segment whose box covers more grid cells than this (a long diagonal)
// is tested against all segments instead of filling the grid.
constexpr int64_t kWideExtra = 16;

bool Near(const VPt& p, const VPt& q) {
  const double dx = p.x - q.x, dy = p.y - q.y;
  return dx * dx + dy * dy < kTouch * kTouch;
}

double Length(const VPt& d) { return std::sqrt(d.x * d.x + d.y * d.y); }

// Where two segments meet: 0 never (exactly equal or parallel), 1 at x,
// 2 only on their carriers. Ends within 1e-6 of each other meet there.
int IntersectCandidateLines(const BoundarySegment& a, const BoundarySegment& b, VPt& x) {
  // Duplicate segments, in either direction, never link, so overlapping copies add no nodes.
  if ((a.a == b.a && a.b == b.b) || (a.a == b.b && a.b == b.a)) return 0;
  // Shared ends are tried before the determinant, so parallel or collinear segments that touch end
  // to end still meet there.
  for (const VPt& end : {a.a, a.b}) {
    if (Near(end, b.a) || Near(end, b.b)) {
      x = end;
      return 1;
    }
  }
  // Solves a.a + t·d1 = b.a + s·(b.b − b.a). For a from (0,0) to (2,0) and b from (1,−1) to (1,1):
  // det = 4, t = 0.5 and s = 0.5, which gives x = (1,0).
  const VPt d1 = a.b - a.a, d2 = b.a - b.b, w = b.a - a.a;
  const double det = d2.x * d1.y - d1.x * d2.y;
  // The parallel threshold is absolute, not scaled by the segments' lengths.
  if (std::fabs(det) < 1e-6) return 0;
  const double t = (d2.x * w.y - w.x * d2.y) / det;
  x = VPt(a.a.x + t * d1.x, a.a.y + t * d1.y);
  // Both parameters allow 1e-6 beyond each end, and x is set even when the result is 2.
  if (t <= -1e-6 || t >= 1.000001) return 2;
  const double s = (d1.y * w.x - w.y * d1.x) / det;
  return -1e-6 < s && s < 1.000001 ? 1 : 2;
}

int64_t CellCoordinate(double v) {
  const double c = std::floor(v / kCell);
  // Clamped before the cast so huge coordinates cannot overflow int64, leaving room for the ±1
  // neighbour offsets.
  constexpr double kLimit = 4.0e18;
  return static_cast<int64_t>(std::clamp(c, -kLimit, kLimit));
}

struct Box {
  double x0, y0, x1, y1;
};

// Padding by kTouch makes boxes of segments whose ends lie within 1e-6 overlap.
Box BoxOf(const BoundarySegment& s) {
  return {std::min(s.a.x, s.b.x) - kTouch, std::min(s.a.y, s.b.y) - kTouch, std::max(s.a.x, s.b.x) + kTouch,
          std::max(s.a.y, s.b.y) + kTouch};
}

bool Overlap(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// A uniform grid over the segments' boxes, about one cell per segment.
class SegmentGrid {
 public:
  explicit SegmentGrid(const std::vector<Box>& boxes) {
    Box all{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Box& b : boxes) all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
                                      std::max(all.y1, b.y1)};
    x0_ = all.x0;
    y0_ = all.y0;
    // For 100 boxes, side is 20. The longer extent is cut into 20 cells, the shorter one into
    // fewer, and each axis has at most side + 1 cells.
    const double side = std::max(1.0, std::ceil(2 * std::sqrt(static_cast<double>(boxes.size()))));
    cell_ = std::max({all.x1 - all.x0, all.y1 - all.y0, kTouch}) / side;
    cols_ = static_cast<int>(std::min(side, std::floor((all.x1 - all.x0) / cell_))) + 1;
    rows_ = static_cast<int>(std::min(side, std::floor((all.y1 - all.y0) / cell_))) + 1;
    // With side 20, a box covering more than 56 cells counts as wide.
    maxCells_ = static_cast<int64_t>(2 * side) + kWideExtra;
  }
  int Col(double x) const { return std::clamp(static_cast<int>((x - x0_) / cell_), 0, cols_ - 1); }
  int Row(double y) const { return std::clamp(static_cast<int>((y - y0_) / cell_), 0, rows_ - 1); }
  int Cells() const { return cols_ * rows_; }
  int Cell(int col, int row) const { return row * cols_ + col; }
  // The product is taken in int64 so a huge box cannot overflow the count.
  bool Wide(const Box& b) const {
    return static_cast<int64_t>(Col(b.x1) - Col(b.x0) + 1) * (Row(b.y1) - Row(b.y0) + 1) > maxCells_;
  }

 private:
  double x0_, y0_, cell_;
  int cols_, rows_;
  int64_t maxCells_;
};

}  // namespace

// Escape is polled inside the pair loop and at the end of each expensive phase.
BoundaryGraph::BoundaryGraph(const std::vector<BoundarySegment>& segments, EscapeCheck& escape) {
  cells_.Reserve(segments.size());
  LinkCandidatePairs(segments, escape);
  escape.Now();
  SortIncidences(segments.size());
  BuildDirectedEdges(PrunedEdges());
  escape.Now();
}

int BoundaryGraph::FindOrAddNode(const VPt& p) {
  const int64_t cx = CellCoordinate(p.x), cy = CellCoordinate(p.y);
  const auto inCell = [&](int64_t x, int64_t y) {
    for (int node = cells_.Find(x, y); node >= 0; node = nextInCell_[node])
      if (Near(points_[node], p)) return node;
    return -1;
  };
  // Shared chord ends are equal bit for bit: their own cell first.
  if (const int node = inCell(cx, cy); node >= 0) return node;
  // The first node found within kTouch wins, so a point near two nodes joins whichever is reached
  // first.
  for (int64_t dx = -1; dx <= 1; ++dx)
    for (int64_t dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0)
        if (const int node = inCell(cx + dx, cy + dy); node >= 0) return node;
  // A new node heads its cell's chain, and inCell follows nextInCell_ until a negative value.
  const int node = static_cast<int>(points_.size());
  points_.push_back(p);
  nextInCell_.push_back(cells_.Push(cx, cy, node));
  return node;
}

// Grouped by segment in one counting pass, then each segment's few nodes
// in order along it.
void BoundaryGraph::SortIncidences(size_t segments) {
  // Counting sort by segment: start[s] becomes the offset of segment s's incidences.
  std::vector<int> start(segments + 1, 0);
  for (const Incidence& i : incidences_) ++start[i.segment + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<Incidence> sorted(incidences_.size());
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (const Incidence& i : incidences_) sorted[fill[i.segment]++] = i;
  for (size_t s = 0; s < segments; ++s)
    std::sort(sorted.begin() + start[s], sorted.begin() + start[s + 1], [](const Incidence& a, const Incidence& b) {
      // Ties in distance fall back to the node index, so the result does not depend on the order
      // in which pairs were met.
      return a.along != b.along ? a.along < b.along : a.node < b.node;
    });
  incidences_ = std::move(sorted);
}

void BoundaryGraph::Meet(const std::vector<BoundarySegment>& segments, int i, int j) {
  VPt x;
  // Only a real meeting (1) links; carrier-only (2) and none (0) add nothing.
  if (IntersectCandidateLines(segments[i], segments[j], x) != 1) return;
  const int node = FindOrAddNode(x);
  incidences_.push_back({i, Length(x - segments[i].a), node});
  incidences_.push_back({j, Length(x - segments[j].a), node});
}

void BoundaryGraph::LinkCandidatePairs(const std::vector<BoundarySegment>& segments, EscapeCheck& escape) {
  const int n = static_cast<int>(segments.size());
  if (n < 2) return;
  std::vector<Box> boxes(n);
  for (int i = 0; i < n; ++i) boxes[i] = BoxOf(segments[i]);
  const SegmentGrid grid(boxes);
  std::vector<char> wide(n, 0);
  std::vector<int> wideOnes;
  // Cell lists in one array: counted, then filled.
  std::vector<int> start(grid.Cells() + 1, 0);
  for (int i = 0; i < n; ++i) {
    const Box& b = boxes[i];
    // Wide segments stay out of the grid and are paired in the last loop.
    if (grid.Wide(b)) {
      wide[i] = 1;
      wideOnes.push_back(i);
      continue;
    }
    for (int r = grid.Row(b.y0); r <= grid.Row(b.y1); ++r)
      for (int c = grid.Col(b.x0); c <= grid.Col(b.x1); ++c) ++start[grid.Cell(c, r) + 1];
  }
  // After the prefix sum, start[c] is cell c's first slot in members, and start.back() is the
  // total number of entries.
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<int> members(start.back());
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int i = 0; i < n; ++i) {
    if (wide[i]) continue;
    const Box& b = boxes[i];
    for (int r = grid.Row(b.y0); r <= grid.Row(b.y1); ++r)
      for (int c = grid.Col(b.x0); c <= grid.Col(b.x1); ++c) members[fill[grid.Cell(c, r)]++] = i;
  }
  for (int cell = 0; cell < grid.Cells(); ++cell) {
    for (int a = start[cell]; a < start[cell + 1]; ++a) {
      const int i = members[a];
      for (int b = a + 1; b < start[cell + 1]; ++b) {
        const int j = members[b];
        const Box& bi = boxes[i];
        const Box& bj = boxes[j];
        // Both boxes contain the lower-left corner of their overlap, so that corner's cell lists
        // both; testing only there meets each pair once.
        if (!Overlap(bi, bj)) continue;
        // Each pair once: in the cell of its boxes' common corner.
        if (grid.Cell(grid.Col(std::max(bi.x0, bj.x0)), grid.Row(std::max(bi.y0, bj.y0))) != cell) continue;
        Meet(segments, std::min(i, j), std::max(i, j));
      }
      escape.Step();
    }
  }
  for (int i : wideOnes) {
    for (int j = 0; j < n; ++j) {
      // Wide against non-wide is always tested from the wide side. Two wide ones are tested only
      // when j > i, so once.
      if (j == i || (wide[j] && j < i) || !Overlap(boxes[i], boxes[j])) continue;
      Meet(segments, std::min(i, j), std::max(i, j));
      escape.Step();
    }
  }
}

std::vector<std::pair<int, int>> BoundaryGraph::PrunedEdges() const {
  std::vector<std::pair<int, int>> edges;
  for (size_t k = 1; k < incidences_.size(); ++k) {
    const Incidence& p = incidences_[k - 1];
    const Incidence& q = incidences_[k];
    // Consecutive incidences at the same merged node make no edge; overlapping segments yield
    // duplicates removed below.
    if (p.segment == q.segment && p.node != q.node)
      edges.emplace_back(std::min(p.node, q.node), std::max(p.node, q.node));
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  // Nodes with fewer than two neighbours go, and with them their edges,
  // until none is left: a worklist, so long chains cost no stack.
  const int nodes = NodeCount();
  // A compact adjacency list: node v's neighbours are adjacent[start[v], start[v + 1]).
  std::vector<int> degree(nodes, 0), start(nodes + 1, 0), adjacent(2 * edges.size());
  for (const auto& [u, v] : edges) ++start[u + 1], ++start[v + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (const auto& [u, v] : edges) adjacent[fill[u]++] = v, adjacent[fill[v]++] = u;
  std::vector<char> alive(nodes, 1);
  std::vector<int> work;
  for (int v = 0; v < nodes; ++v) {
    degree[v] = start[v + 1] - start[v];
    if (degree[v] < 2) work.push_back(v);
  }
  // Peels nodes of degree below 2 until none is left. A removal lowers only living neighbours,
  // which join the work list when they drop below 2.
  while (!work.empty()) {
    const int v = work.back();
    work.pop_back();
    if (!alive[v]) continue;
    alive[v] = 0;
    for (int k = start[v]; k < start[v + 1]; ++k) {
      const int w = adjacent[k];
      if (alive[w] && --degree[w] < 2) work.push_back(w);
    }
  }
  // An edge survives only when both ends survive, so a pruned node keeps no edges.
  std::erase_if(edges, [&](const std::pair<int, int>& e) { return !alive[e.first] || !alive[e.second]; });
  return edges;
}

void BoundaryGraph::BuildDirectedEdges(const std::vector<std::pair<int, int>>& edges) {
  // Edge k of the list gives the directed edges 2k (u to v) and 2k + 1
  // back; they are placed by their start node, then each node's few in
  // counter-clockwise order.
  const int count = static_cast<int>(2 * edges.size());
  // first_[node] becomes the offset of the node's outgoing edges; a pruned node gets an empty
  // range.
  first_.assign(NodeCount() + 1, 0);
  for (const auto& [u, v] : edges) ++first_[u + 1], ++first_[v + 1];
  std::partial_sum(first_.begin(), first_.end(), first_.begin());
  std::vector<int> fill(first_.begin(), first_.end() - 1);
  std::vector<int> byNode(count);
  for (int k = 0; k < static_cast<int>(edges.size()); ++k) {
    byNode[fill[edges[k].first]++] = 2 * k;
    byNode[fill[edges[k].second]++] = 2 * k + 1;
  }
  const auto endsOf = [&](int id, int& from, int& to) {
    const auto& [u, v] = edges[id / 2];
    from = id % 2 ? v : u;
    to = id % 2 ? u : v;
  };
  std::vector<double> angle(count);
  for (int id = 0; id < count; ++id) {
    int from, to;
    endsOf(id, from, to);
    // Each direction gets its own key; pairs with the same key stay in id order.
    angle[id] = PseudoAngle(points_[to] - points_[from]);
  }
  for (int node = 0; node < NodeCount(); ++node)
    std::sort(byNode.begin() + first_[node], byNode.begin() + first_[node + 1],
              [&](int a, int b) { return angle[a] != angle[b] ? angle[a] < angle[b] : a < b; });
  std::vector<int> position(count);
  from_.resize(count);
  to_.resize(count);
  reverse_.resize(count);
  for (int k = 0; k < count; ++k) {
    position[byNode[k]] = k;
    endsOf(byNode[k], from_[k], to_[k]);
  }
  // byNode[k] ^ 1 is the opposite id (2k and 2k + 1), and position maps it to its new index.
  for (int k = 0; k < count; ++k) reverse_[k] = position[byNode[k] ^ 1];
}

int BoundaryGraph::NextOnLeftFace(int edge) const {
  const int back = reverse_[edge];
  const int node = to_[edge];
  const int degree = Degree(node);
  // This is the index one before the way back in counter-clockwise order, wrapping around. With
  // degree 3 and the way back at local index 0, it is (0 + 2) % 3 = 2. Adding degree keeps the
  // operand of % non-negative, and degree is at least 1 because the way back leaves this node.
  return first_[node] + (back - first_[node] + degree - 1) % degree;
}

// A linear scan over the node's outgoing edges; -1 when none reaches neighbour.
int BoundaryGraph::EdgeBetween(int node, int neighbour) const {
  for (int e = first_[node]; e < first_[node + 1]; ++e)
    if (to_[e] == neighbour) return e;
  return -1;
}

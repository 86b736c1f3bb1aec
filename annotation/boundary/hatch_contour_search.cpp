#include "annotation/boundary/hatch_contour_search.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "annotation/boundary/banded_polygon.h"
#include "annotation/boundary/boundary_graph.h"
#include "annotation/boundary/boundary_segments.h"
#include "model/model_messages.h"
#include "model/view/drawing_view.h"

namespace {

// A pick closer than this to an edge lies on it: no side to look on.
constexpr double kOnEdge = 1e-9;
// A face's points, the first repeated, must fit a contour with room for
// nothing else.
constexpr size_t kMaxFacePoints = 32766;

struct PolygonBox {
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  bool Contains(const VPt& p) const { return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1; }
};

PolygonBox BoxOf(const std::vector<VPt>& polygon) {
  PolygonBox box;
  for (const VPt& p : polygon) {
    box.x0 = std::min(box.x0, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.x1 = std::max(box.x1, p.x);
    box.y1 = std::max(box.y1, p.y);
  }
  return box;
}

// Twice the signed area: positive for a counter-clockwise outline.
double SignedArea(const std::vector<VPt>& closed) {
  double sum = 0;
  for (size_t i = 1; i < closed.size(); ++i)
    sum += closed[i - 1].x * closed[i].y - closed[i].x * closed[i - 1].y;
  return sum;
}

// Parity of the crossings of a ray to the right; the outline is closed.
bool Inside(const std::vector<VPt>& closed, const VPt& p) {
  bool inside = false;
  for (size_t i = 1; i < closed.size(); ++i) {
    const VPt& a = closed[i - 1];
    const VPt& b = closed[i];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// Boxes by the cells of a uniform grid they overlap.
class BoxGrid {
 public:
  BoxGrid(const PolygonBox& area, int boxes) : area_(area) {
    side_ = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(boxes))), 1, 1024);
    cells_.resize(static_cast<size_t>(side_) * side_);
  }
  void Add(const PolygonBox& box, int id) {
    for (int row = Row(box.y0); row <= Row(box.y1); ++row)
      for (int col = Col(box.x0); col <= Col(box.x1); ++col)
        cells_[static_cast<size_t>(row) * side_ + col].push_back(id);
  }
  const std::vector<int>& At(const VPt& p) const { return cells_[static_cast<size_t>(Row(p.y)) * side_ + Col(p.x)]; }

 private:
  int Index(double v, double low, double high) const {
    if (!(high > low)) return 0;
    return std::clamp(static_cast<int>((v - low) / (high - low) * side_), 0, side_ - 1);
  }
  int Col(double x) const { return Index(x, area_.x0, area_.x1); }
  int Row(double y) const { return Index(y, area_.y0, area_.y1); }

  PolygonBox area_;
  int side_ = 1;
  std::vector<std::vector<int>> cells_;
};

struct Outline {
  std::vector<VPt> points;
  PolygonBox box;
};

class ContourSearch {
 public:
  ContourSearch(const BoundaryGraph& graph, const VPt& pick, EscapeCheck& escape)
      : graph_(graph), pick_(pick), escape_(escape) {}

  bool Run(HatchPolygons& polygons) {
    LabelComponents();
    int outerComponent = -1;
    std::vector<VPt> outer;
    // Nearest first, and usually only the first few: a heap.
    std::vector<std::pair<double, int>> edges = EdgesByDistance();
    const auto farther = std::greater<std::pair<double, int>>();
    std::make_heap(edges.begin(), edges.end(), farther);
    while (!edges.empty()) {
      std::pop_heap(edges.begin(), edges.end(), farther);
      const auto [distance, edge] = edges.back();
      edges.pop_back();
      const int component = component_[graph_.From(edge)];
      if (!outlines_[component].points.empty()) continue;
      if (distance <= kOnEdge) return false;
      std::vector<VPt> face = Walk(StartEdge(edge));
      escape_.Now();
      if (SignedArea(face) > 0) {
        outer = std::move(face);
        outerComponent = component;
        break;
      }
      // The outside of a part that does not enclose the pick.
      outlines_[component] = {std::move(face), {}};
    }
    if (outerComponent < 0) return false;
    polygons.push_back(std::move(outer));
    AddIslands(outerComponent, polygons);
    return true;
  }

 private:
  void LabelComponents() {
    const int nodes = graph_.NodeCount();
    component_.assign(nodes, -1);
    std::vector<int> stack;
    for (int start = 0; start < nodes; ++start) {
      if (component_[start] >= 0 || graph_.Degree(start) == 0) continue;
      const int id = static_cast<int>(lowestLeft_.size());
      lowestLeft_.push_back(start);
      component_[start] = id;
      stack.push_back(start);
      while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        const VPt& p = graph_.Point(node);
        const VPt& best = graph_.Point(lowestLeft_[id]);
        if (p.x < best.x || (p.x == best.x && p.y < best.y)) lowestLeft_[id] = node;
        for (int e = graph_.First(node); e < graph_.First(node + 1); ++e) {
          const int next = graph_.To(e);
          if (component_[next] < 0) {
            component_[next] = id;
            stack.push_back(next);
          }
        }
        escape_.Step();
      }
    }
    outlines_.assign(lowestLeft_.size(), {});
  }

  // The undirected edges (each once, from its lower node) with their
  // distances; equal distances go in edge order.
  std::vector<std::pair<double, int>> EdgesByDistance() const {
    std::vector<std::pair<double, int>> edges;
    for (int e = 0; e < graph_.DirectedEdgeCount(); ++e) {
      if (graph_.From(e) > graph_.To(e)) continue;
      double t;
      edges.emplace_back(DistanceTo(e, t), e);
    }
    return edges;
  }

  double DistanceTo(int edge, double& t) const {
    const VPt& a = graph_.Point(graph_.From(edge));
    const VPt& b = graph_.Point(graph_.To(edge));
    const VPt d = b - a, w = pick_ - a;
    const double length2 = d.x * d.x + d.y * d.y;
    t = length2 > 0 ? std::clamp((w.x * d.x + w.y * d.y) / length2, 0.0, 1.0) : 0.0;
    const double dx = a.x + t * d.x - pick_.x, dy = a.y + t * d.y - pick_.y;
    return std::sqrt(dx * dx + dy * dy);
  }

  // The directed edge whose left face holds the pick, the edge being the
  // nearest of its part. At an end node the pick's direction falls into a
  // wedge between two neighbours, also when it runs along an edge's carrier.
  int StartEdge(int edge) const {
    double t;
    DistanceTo(edge, t);
    const int u = graph_.From(edge), v = graph_.To(edge);
    if (t > 0 && t < 1) {
      const VPt d = graph_.Point(v) - graph_.Point(u), w = pick_ - graph_.Point(u);
      return d.x * w.y - d.y * w.x > 0 ? edge : graph_.EdgeBetween(v, u);
    }
    const int node = t <= 0 ? u : v;
    const double direction = PseudoAngle(pick_ - graph_.Point(node));
    int after = graph_.First(node);
    for (int e = graph_.First(node); e < graph_.First(node + 1); ++e) {
      if (PseudoAngle(graph_.Point(graph_.To(e)) - graph_.Point(node)) > direction) {
        after = e;
        break;
      }
    }
    // Arriving from that neighbour, the walk turns to the one before it.
    return graph_.EdgeBetween(graph_.To(after), node);
  }

  std::vector<VPt> Walk(int start) {
    std::vector<VPt> points{graph_.Point(graph_.From(start))};
    int edge = start;
    const int limit = graph_.DirectedEdgeCount();
    for (int steps = 0; steps <= limit; ++steps) {
      points.push_back(graph_.Point(graph_.To(edge)));
      edge = graph_.NextOnLeftFace(edge);
      if (edge == start) break;
      escape_.Step();
    }
    return points;
  }

  // The outside of the part: from its lowest-left node along the first
  // edge clockwise from the west.
  const Outline& OutlineOf(int component) {
    Outline& outline = outlines_[component];
    if (outline.points.empty()) {
      const int node = lowestLeft_[component];
      outline.points = Walk(graph_.First(node + 1) - 1);
    }
    if (outline.box.x0 > outline.box.x1) outline.box = BoxOf(outline.points);
    return outline;
  }

  // The parts inside the outer outline, except those inside another one.
  // Larger outlines are accepted first; a part is nested when its lowest-
  // left point lies in an accepted island found through the grid of their
  // boxes.
  void AddIslands(int outerComponent, HatchPolygons& polygons) {
    const BandedPolygon outer(polygons[0]);
    const PolygonBox outerBox = BoxOf(polygons[0]);
    std::vector<std::pair<double, int>> inside;
    for (int c = 0; c < static_cast<int>(lowestLeft_.size()); ++c) {
      const VPt& p = graph_.Point(lowestLeft_[c]);
      if (c == outerComponent || !outerBox.Contains(p) || !outer.Contains(p)) continue;
      inside.emplace_back(-std::fabs(SignedArea(OutlineOf(c).points)), c);
      escape_.Step();
    }
    std::sort(inside.begin(), inside.end());
    BoxGrid accepted(outerBox, static_cast<int>(inside.size()));
    std::vector<int> islands;
    for (const auto& [area, c] : inside) {
      const VPt& p = graph_.Point(lowestLeft_[c]);
      const std::vector<int>& near = accepted.At(p);
      const bool nested = std::any_of(near.begin(), near.end(), [&](int island) {
        const Outline& o = outlines_[island];
        return o.box.Contains(p) && Inside(o.points, p);
      });
      if (!nested) {
        islands.push_back(c);
        accepted.Add(outlines_[c].box, c);
      }
      escape_.Step();
    }
    for (int c : islands) polygons.push_back(outlines_[c].points);
  }

  const BoundaryGraph& graph_;
  VPt pick_;
  EscapeCheck& escape_;
  std::vector<int> component_;
  std::vector<int> lowestLeft_;
  std::vector<Outline> outlines_;
};

// Each outline must fit a hatch's contour; whether all of them together
// do is for the maker of the hatch (Contour::FillFromPolygons refuses).
bool FitsAHatch(const HatchPolygons& polygons) {
  for (const auto& polygon : polygons)
    if (polygon.size() > kMaxFacePoints) return false;
  return true;
}

}  // namespace

ESCPressed::ESCPressed() : xmsg("You just pressed ESC. Press \"Yes\" to continue...") {}

int FindHatchContour(const DBlock& block, const VPt& pick, HatchPolygons& polygons, const DrawingView* view) {
  polygons.clear();
  EscapeCheck escape;
  const std::vector<BoundarySegment> segments =
      CollectBoundarySegments(block, view ? view->pageFilter : nullptr, escape);
  const BoundaryGraph graph(segments, escape);
  HatchPolygons found;
  if (!ContourSearch(graph, pick, escape).Run(found)) return 0;
  escape.Now();
  if (!FitsAHatch(found)) {
    ShowModelMessage("Napaka", "Območje ima preveč točk za šrafuro.");
    return 0;
  }
  polygons = std::move(found);
  return 1;
}

#include "commands/cutter_contour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"

namespace {

constexpr double kJoin = 1e-6;  // ends closer than this meet

bool IsPart(const DObject& member) { return member.IsLive() && !(member.flags & DObject::NotSaved); }

VPt ArcPoint(const DCircle& arc, const Angle& at) {
  return VPt(arc.centre.x + arc.radius * at.Cos(), arc.centre.y + arc.radius * at.Sin());
}

// One element of the drawing that can join a contour, in list order.
struct Element {
  const DObject* object;
  VPt a, b;
};

// The ends of the elements on a grid of kJoin cells: an end within kJoin
// of a point lies in its cell or a neighbour.
class EndIndex {
 public:
  explicit EndIndex(const std::vector<Element>& elements) {
    cells_.reserve(elements.size() * 2);
    for (uint32_t i = 0; i < elements.size(); ++i) {
      Insert(elements[i].a, i);
      if (!(elements[i].b == elements[i].a)) Insert(elements[i].b, i);
    }
  }
  // Calls take(i) for every element with an end in the cells around p.
  template <class Take>
  void Around(const VPt& p, Take take) const {
    const int64_t cx = Cell(p.x), cy = Cell(p.y);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        auto found = cells_.find(Key(cx + dx, cy + dy));
        if (found == cells_.end()) continue;
        for (uint32_t i : found->second) take(i);
      }
  }

 private:
  static int64_t Cell(double v) {
    // Far outside any drawing the cells clamp; such ends still compare.
    const double c = std::floor(v / kJoin);
    return static_cast<int64_t>(std::clamp(c, -1e15, 1e15));
  }
  static uint64_t Key(int64_t x, int64_t y) {
    return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
  }
  void Insert(const VPt& p, uint32_t i) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    std::vector<uint32_t>& cell = cells_[Key(Cell(p.x), Cell(p.y))];
    if (cell.empty() || cell.back() != i) cell.push_back(i);
  }
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
};

void Collect(const DBlock& block, std::vector<Element>& out) {
  for (const DObject* member = block.First(); member; member = member->Next()) {
    if (!IsPart(*member)) continue;
    if (const DBlock* nested = member->AsBlock()) {
      Collect(*nested, out);
      continue;
    }
    Element element{member, VPt(), VPt()};
    if (CutterElementEnds(*member, element.a, element.b)) out.push_back(element);
  }
}

double SweepOf(const DCircle& arc) {
  double sweep = arc.end.Degrees() - arc.start.Degrees();
  if (arc.end.Degrees() < arc.start.Degrees()) sweep += 360.0;
  return sweep;
}

double NormalDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360.0 : d;
}

}  // namespace

bool CutterContour::IsClosed() const { return !steps.empty() && start.Distance(end) < kJoin; }

bool CutterElementEnds(const DObject& element, VPt& a, VPt& b) {
  if (const auto* line = dynamic_cast<const DLine*>(&element)) {
    a = line->t1;
    b = line->t2;
    return true;
  }
  if (const auto* arc = dynamic_cast<const DCircle*>(&element)) {
    a = ArcPoint(*arc, arc->start);
    b = ArcPoint(*arc, arc->end);
    return true;
  }
  return false;
}

VPt NearestOnElement(const DObject& element, const VPt& p, double* arcAngle) {
  if (const auto* line = dynamic_cast<const DLine*>(&element)) {
    const VPt v = line->t2 - line->t1;
    const double length2 = v.x * v.x + v.y * v.y;
    if (length2 == 0) return line->t1;
    const double t = std::clamp(((p.x - line->t1.x) * v.x + (p.y - line->t1.y) * v.y) / length2, 0.0, 1.0);
    return VPt(line->t1.x + t * v.x, line->t1.y + t * v.y);
  }
  const auto* arc = dynamic_cast<const DCircle*>(&element);
  if (!arc) return p;
  const Angle direction = Angle::OfVector(p - arc->centre);
  if (direction.IsBetween(arc->start, arc->end)) {
    if (arcAngle) *arcAngle = direction.Degrees();
    return ArcPoint(*arc, direction);
  }
  const VPt a = ArcPoint(*arc, arc->start), b = ArcPoint(*arc, arc->end);
  const bool nearerStart = p.Distance(a) <= p.Distance(b);
  if (arcAngle) *arcAngle = nearerStart ? arc->start.Degrees() : arc->end.Degrees();
  return nearerStart ? a : b;
}

CutterContour FollowCutterContour(const DBlock& block, const DObject& picked, const VPt& pick) {
  CutterContour contour;
  VPt a, b;
  if (!CutterElementEnds(picked, a, b)) return contour;

  // The cutter moves to the picked point, then along the picked element
  // to its end nearer the pick.
  double pickedAngle = 0;
  const VPt p = NearestOnElement(picked, pick, &pickedAngle);
  CutterStep first;
  first.end = p;
  contour.steps.push_back(std::move(first));
  const bool towardsA = pick.Distance(a) < pick.Distance(b);
  contour.start = contour.end = towardsA ? a : b;
  CutterStep second;
  second.end = contour.end;
  if (const auto* arc = dynamic_cast<const DCircle*>(&picked)) {
    second.pickedArc = std::make_unique<DCircle>(*arc);
    second.element = second.pickedArc.get();
    second.arc = true;
    second.centre = arc->centre;
    const double ap = NormalDegrees(pickedAngle);
    if (towardsA) {
      // Clockwise back to the start.
      second.sweep = NormalDegrees(arc->start.Degrees()) - ap;
      if (second.sweep > 0) second.sweep -= 360.0;
    } else {
      // Counter-clockwise on to the end.
      second.sweep = (arc->end.Degrees() == 360.0 ? 360.0 : NormalDegrees(arc->end.Degrees())) - ap;
      if (second.sweep < 0) second.sweep += 360.0;
    }
  }
  contour.steps.push_back(std::move(second));

  std::vector<Element> elements;
  Collect(block, elements);
  const EndIndex index(elements);
  std::vector<bool> used(elements.size(), false);
  for (;;) {
    const VPt e = contour.end;
    uint32_t best = UINT32_MAX;
    index.Around(e, [&](uint32_t i) {
      if (i >= best || used[i]) return;
      if (elements[i].a.Distance(e) < kJoin || elements[i].b.Distance(e) < kJoin) best = i;
    });
    if (best == UINT32_MAX) break;
    const Element& element = elements[best];
    used[best] = true;
    const bool fromA = element.a.Distance(e) < kJoin;
    CutterStep step;
    step.element = element.object;
    step.end = fromA ? element.b : element.a;
    if (const auto* arc = dynamic_cast<const DCircle*>(element.object)) {
      step.arc = true;
      step.centre = arc->centre;
      step.sweep = fromA ? SweepOf(*arc) : -SweepOf(*arc);
    }
    contour.end = step.end;
    contour.steps.push_back(std::move(step));
  }
  return contour;
}

#include "commands/cutter_contour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "model/objects/d_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"

namespace {

constexpr double kJoin = 1e-6;  // ends closer than this meet

bool IsPart(const DObject& member) { return member.IsLive() && !(member.flags & DObject::NotSaved); }

VPt ArcPoint(const DCircle& arc, const Angle& at) {
  return VPt(arc.centre.x + arc.radius * at.Cos(), arc.centre.y + arc.radius * at.Sin());
}

// The lines and arcs that can join a contour, in list order, with their
// ends (2i the start, 2i+1 the end of element i) chained by grid cells of
// kJoin: an end within kJoin of a point lies in its cell or a neighbour.
// The cells are an open hash table in one flat array, filled in the same
// pass that collects the elements, so that the drawing's hundreds of
// thousands of elements cost one walk and a few allocations.
class ContourElements {
 public:
  explicit ContourElements(const DBlock& block) {
    const size_t expected = static_cast<size_t>(block.Count());
    objects_.reserve(expected);
    next_.reserve(expected * 2);
    Resize(expected * 2);
    Collect(block);
  }

  size_t Count() const { return objects_.size(); }
  const DObject* Object(uint32_t i) const { return objects_[i]; }
  void Ends(uint32_t i, VPt& a, VPt& b) const { CutterElementEnds(*objects_[i], a, b); }

  // Calls take(i) for every element with an end in the cells around p.
  template <class Take>
  void Around(const VPt& p, Take take) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const int64_t cx = Cell(p.x), cy = Cell(p.y);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (uint32_t e = Head(Key(cx + dx, cy + dy)); e != kNone; e = next_[e]) take(e / 2);
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Slot {
    uint64_t key;
    uint32_t head;  // the cell's last end; kNone: an empty slot
  };

  void Collect(const DBlock& block) {
    for (const DObject* member = block.First(); member; member = member->Next()) {
      if (!IsPart(*member)) continue;
      if (const DBlock* nested = member->AsBlock()) {
        Collect(*nested);
        continue;
      }
      VPt a, b;
      if (!CutterElementEnds(*member, a, b)) continue;
      if ((next_.size() + 2) * 3 > capacity_ * 2) Rehash();
      const auto e = static_cast<uint32_t>(next_.size());
      objects_.push_back(member);
      next_.push_back(kNone);
      next_.push_back(kNone);
      Insert(e, a);
      if (!(b == a)) Insert(e + 1, b);  // a full circle meets itself once
    }
  }
  void Resize(size_t ends) {
    capacity_ = ends + ends / 2 + 16;
    // Only the heads need a value first; a slot's key is written with it.
    slots_.reset(new Slot[capacity_]);
    for (size_t h = 0; h < capacity_; ++h) slots_[h].head = kNone;
  }
  // More ends than expected (member blocks): a table twice the size.
  void Rehash() {
    Resize(next_.size() * 2 + 16);
    for (uint32_t i = 0; i < objects_.size(); ++i) {
      VPt a, b;
      Ends(i, a, b);
      next_[2 * i] = next_[2 * i + 1] = kNone;
      Insert(2 * i, a);
      if (!(b == a)) Insert(2 * i + 1, b);
    }
  }
  static int64_t Cell(double v) {
    // Far outside any drawing the cells clamp; such ends still compare.
    return static_cast<int64_t>(std::clamp(std::floor(v / kJoin), -1e15, 1e15));
  }
  static uint64_t Key(int64_t x, int64_t y) {
    return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
  }
  // The key's first slot: the mixed key scaled to the table (no division).
  size_t Home(uint64_t key) const {
    const uint64_t mixed = (key ^ (key >> 31)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>((static_cast<unsigned __int128>(mixed) * capacity_) >> 64);
  }
  uint32_t Head(uint64_t key) const {
    for (size_t h = Home(key);; h = h + 1 == capacity_ ? 0 : h + 1) {
      if (slots_[h].head == kNone) return kNone;
      if (slots_[h].key == key) return slots_[h].head;
    }
  }
  void Insert(uint32_t e, const VPt& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // never met
    const uint64_t key = Key(Cell(p.x), Cell(p.y));
    size_t h = Home(key);
    while (slots_[h].head != kNone && slots_[h].key != key) h = h + 1 == capacity_ ? 0 : h + 1;
    next_[e] = slots_[h].head;
    slots_[h] = Slot{key, e};
  }

  std::vector<const DObject*> objects_;
  std::vector<uint32_t> next_;  // the end before it in its cell
  std::unique_ptr<Slot[]> slots_;
  size_t capacity_ = 0;
};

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
    // Both the ends and the picked angle are taken into [0, 360): an end
    // stored as 360 and a pick on it (or beyond it) are then one angle and
    // the first cut is empty, never a whole turn.
    const double ap = NormalDegrees(pickedAngle);
    if (towardsA) {
      // Clockwise back to the start.
      second.sweep = NormalDegrees(arc->start.Degrees()) - ap;
      if (second.sweep > 0) second.sweep -= 360.0;
    } else {
      // Counter-clockwise on to the end.
      second.sweep = NormalDegrees(arc->end.Degrees()) - ap;
      if (second.sweep < 0) second.sweep += 360.0;
    }
  }
  contour.steps.push_back(std::move(second));

  const ContourElements elements(block);
  std::vector<bool> used(elements.Count(), false);
  for (;;) {
    const VPt e = contour.end;
    uint32_t best = UINT32_MAX;
    elements.Around(e, [&](uint32_t i) {
      if (i >= best || used[i]) return;
      VPt a, b;
      elements.Ends(i, a, b);
      if (a.Distance(e) < kJoin || b.Distance(e) < kJoin) best = i;
    });
    if (best == UINT32_MAX) break;
    used[best] = true;
    VPt a, b;
    elements.Ends(best, a, b);
    const bool fromA = a.Distance(e) < kJoin;
    CutterStep step;
    step.element = elements.Object(best);
    step.end = fromA ? b : a;
    if (const auto* arc = dynamic_cast<const DCircle*>(step.element)) {
      step.arc = true;
      step.centre = arc->centre;
      step.sweep = fromA ? SweepOf(*arc) : -SweepOf(*arc);
    }
    contour.end = step.end;
    contour.steps.push_back(std::move(step));
  }
  return contour;
}

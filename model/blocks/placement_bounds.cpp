#include "model/blocks/placement_bounds.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <string>

#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/blocks/x_block_list.h"
#include "model/document/drawing.h"
#include "model/model_messages.h"
#include "model/objects/d_block.h"
#include "model/objects/d_symbol.h"
#include "model/objects/draw_cost.h"
#include "model/vexa_string.h"

namespace {

// The view a paint is judged in: the sheet fitted into a large window.
constexpr double kFittedWidth = 1920, kFittedHeight = 1200;
const double kViewDiagonal = std::hypot(kFittedWidth, kFittedHeight);
constexpr double kViewArea = kFittedWidth * kFittedHeight;
// The pixels of a stroke, and of a fill, that cost as much as a short line.
constexpr double kPixelsPerUnit = 32;
constexpr double kFilledPixelsPerUnit = 400;
// Drawing a symbol's block, or a pattern's cell, besides what it holds.
constexpr double kPlacementUnits = 3;
// What one object held counts for at most: a stroke across the view.
const double kHeldMost = 1 + kViewDiagonal / kPixelsPerUnit;
// Sums that would overflow stay at this.
constexpr double kMost = 1e300;

double Sum(double a, double b) {
  const double s = a + b;
  return s < kMost ? s : kMost;
}

// 0 when either is 0, whatever the other; a product beyond the largest,
// and one that is no number, stays at it.
double Product(double a, double b) {
  if (a == 0 || b == 0) return 0;
  const double p = a * b;
  return p < kMost ? p : kMost;
}

// Pixels per unit of the top block fitted into the view; a sheet of no
// usable size is taken as an A4 sheet.
double FittedScale(const XBlock* top) {
  double width = 297, height = 210;
  if (top) {
    const double w = top->extent.max.x - top->extent.min.x, h = top->extent.max.y - top->extent.min.y;
    if (std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0) {
      width = w;
      height = h;
    }
  }
  return std::min(kFittedWidth / width, kFittedHeight / height);
}

// The scale a symbol places its block at: its larger factor.
double ScaleOf(const DSymbol& symbol) {
  const double scale = std::max(std::fabs(symbol.scaleX), std::fabs(symbol.scaleY));
  return scale < kMost ? scale : kMost;
}

// Live and to be saved: what a paint draws and a file holds.
#ifndef NDEBUG
// What a class that says it places no block must be: no block, no symbol,
// and nothing held that could be one.
bool HoldsNothing(const DObject& object) {
  bool holds = false;
  const_cast<DObject&>(object).VisitHeldObjects([&holds](DObject&) { holds = true; });
  return !holds && !object.AsBlock() && !object.AsSymbol();
}
#endif

// The member a walk over the block's placements starts at: none when no
// member may place a block, so that a block of plain objects (most of a
// large drawing) is not walked at all.
DObject* FirstPlacement(const DBlock& block) {
#ifndef NDEBUG
  if (!block.MayHoldPlacements())
    for (const DObject* member = block.First(); member; member = member->Next()) assert(!member->MayPlaceBlocks());
#endif
  return block.MayHoldPlacements() ? block.First() : nullptr;
}

bool Counts(const DObject& object) { return object.IsLive() && !(object.flags & DObject::NotSaved); }

const XBlock* TopOf(const Drawing& drawing) { return drawing.OwnBlocks() ? drawing.OwnBlocks()->First() : nullptr; }

std::string CountText(double objects) {
  constexpr double kLargest = 1e15;
  if (objects < kLargest) return std::to_string(static_cast<long long>(std::llround(objects)));
  return std::string(Vexa::String(1270, "več kot").CStr()) + " 1000000000000000";
}

LeftOutReport* openReport = nullptr;

}  // namespace

void PlacementBounds::Work::Add(const Work& other) {
  fixed = Sum(fixed, other.fixed);
  pixels = Sum(pixels, other.pixels);
  length = Sum(length, other.length);
  area = Sum(area, other.area);
  areaAll = Sum(areaAll, other.areaAll);
  seen = Sum(seen, other.seen);
  depth = std::max(depth, other.depth);
}

PlacementBounds::PlacementBounds(const Drawing& drawing)
    : drawing_(drawing), scale_(FittedScale(TopOf(drawing))), top_(TopOf(drawing)) {}

double PlacementBounds::Cost(const Work& work) {
  return Sum(Sum(work.fixed, work.pixels / kPixelsPerUnit), work.area / kFilledPixelsPerUnit);
}

double PlacementBounds::Budget() const { return Sum(MaxExpansion, heldCost_); }

PlacementBounds::Work PlacementBounds::OwnWork(const DObject& object) const {
  const DrawCost cost = object.CostToDraw();
  const double stroke = Product(std::fabs(cost.strokeLength), scale_);
  const double area = Product(Product(std::fabs(cost.area), scale_), scale_);
  Work work;
  work.fixed = cost.fixed;
  work.pixels = Product(cost.strokes, std::min(stroke, kViewDiagonal));
  work.length = Product(cost.strokes, stroke);
  work.area = std::min(area, kViewArea);
  work.areaAll = area;
  work.seen = 1;
  return work;
}

PlacementBounds::Work PlacementBounds::Placed(const Work& block, double scale, double times) {
  Work work;
  work.fixed = Product(times, Sum(kPlacementUnits, block.fixed));
  // Larger, each stroke grows up to the view's diagonal and each fill up
  // to the view; smaller, they shrink with the scale.
  const double square = Product(scale, scale);
  const double pixels = scale >= 1 ? std::min(Product(scale, block.pixels), Product(block.fixed, kViewDiagonal))
                                   : std::min(block.pixels, Product(scale, block.length));
  const double area = scale >= 1 ? std::min(Product(square, block.area), Product(block.fixed, kViewArea))
                                 : std::min(block.area, Product(square, block.areaAll));
  work.pixels = Product(times, pixels);
  work.length = Product(times, Product(scale, block.length));
  work.area = Product(times, area);
  work.areaAll = Product(times, Product(square, block.areaAll));
  work.seen = Product(times, block.seen);
  // A block that shows nothing adds no level.
  work.depth = block.seen > 0 ? block.depth + 1 : 0;
  return work;
}

PlacementBounds::Target PlacementBounds::TargetOf(const DObject& member) {
  Target target;
  // Most members of a large drawing place nothing: one question each.
  if (!member.MayPlaceBlocks()) {
    assert(HoldsNothing(member));
    return target;
  }
  if (const DBlock* nested = member.AsBlock()) {
    target.block = const_cast<DBlock*>(nested);
    target.nested = true;
    return target;
  }
  const DSymbol* symbol = member.AsSymbol();
  if (!symbol) {
    // Only an object that holds a symbol may draw it as a pattern; asked of
    // every object, so without its cost.
    const DSymbol* held = nullptr;
    const_cast<DObject&>(member).VisitHeldObjects([&held](DObject& object) {
      if (!held) held = object.AsSymbol();
    });
    if (!held) return target;
    const DrawCost cost = member.CostToDraw();
    symbol = cost.pattern;
    target.times = cost.placements;
  }
  if (!symbol) return target;
  target.places = true;
  XBlock* block = symbol->Block();
  // A symbol inside the block it places, and one of a drawing's top block,
  // draw nothing.
  if (!block || block == member.Owner() ||
      (block->name.IsEmpty() && block->OwnerList() && block->OwnerList()->IsInternal()))
    return target;
  target.block = block;
  target.scale = ScaleOf(*symbol);
  return target;
}

PlacementBounds::Work PlacementBounds::MemberWork(const DObject& member, const Target& target, const Work* inner,
                                                  const Work& own) {
  if (target.nested) {
    Work work = inner ? *inner : Work{};
    work.fixed = Sum(work.fixed, 1);
    work.depth = work.seen > 0 ? work.depth + 1 : 0;
    return work;
  }
  if (member.AsSymbol()) {
    if (inner) return Placed(*inner, target.scale, 1);
    Work nothing;
    nothing.fixed = 1;
    return nothing;
  }
  Work work = own;
  if (target.places && inner) {
    const Work placed = Placed(*inner, target.scale, target.times);
    work.Add(placed);
    work.seen = placed.seen;
  }
  return work;
}

bool PlacementBounds::Judged(const DObject& member) const {
  return Counts(member) && &member != admitting_ && (cut_.empty() || !cut_.count(&member));
}

bool PlacementBounds::MayChange(const DBlock& block) const {
  // A nested block changes as what holds it does.
  const DBlock* holder = &block;
  for (;;) {
    if (static_cast<const DObject*>(holder) == admitting_) return true;
    if (!holder->Owner()) break;
    holder = holder->Owner();
  }
  if (holder == top_ && topUnchanged_) return false;
  if (holder == except_) return true;
  const auto* named = dynamic_cast<const XBlock*>(holder);
  return !named || named->addedAt > fixedBefore_;
}

void PlacementBounds::LeaveAsTheyAre(const XBlock* except) {
  fixedBefore_ = drawing_.masterList.Now();
  except_ = except;
}

const PlacementBounds::Work& PlacementBounds::WorkOf(const DBlock& first) {
  if (const auto found = work_.find(&first); found != work_.end()) return found->second;
  // Post-order without recursion; a block met again while it is measured
  // places itself, which draws nothing more.
  struct Pending {
    const DBlock* block;
    const DObject* next;
    Work work;
  };
  std::vector<Pending> stack{{&first, first.First(), {}}};
  std::unordered_set<const DBlock*> open{&first};
  while (!stack.empty()) {
    Pending& pending = stack.back();
    const DObject* member = pending.next;
    while (member && !Judged(*member)) member = member->Next();
    if (!member) {
      work_[pending.block] = pending.work;
      measured_.push_back(pending.block);
      open.erase(pending.block);
      stack.pop_back();
      continue;
    }
    const Target target = TargetOf(*member);
    const Work* inner = nullptr;
    if (target.block) {
      if (const auto found = work_.find(target.block); found != work_.end()) {
        inner = &found->second;
      } else if (!open.count(target.block)) {
        pending.next = member;  // judged again once its block is measured
        open.insert(target.block);
        stack.push_back({target.block, target.block->First(), {}});
        continue;
      }
    }
    const Work add = MemberWork(*member, target, inner, target.nested ? Work{} : OwnWork(*member));
    Pending& again = stack.back();
    again.work.Add(add);
    again.next = member->Next();
  }
  return work_[&first];
}

template <class Visit>
void PlacementBounds::WalkPlain(const DBlock& block, Visit visit) const {
  struct Pending {
    const DObject* next;
    int level;
  };
  std::vector<Pending> stack{{block.First(), 0}};
  while (!stack.empty()) {
    Pending& pending = stack.back();
    const DObject* member = pending.next;
    while (member && !Judged(*member)) member = member->Next();
    if (!member) {
      stack.pop_back();
      continue;
    }
    pending.next = member->Next();
    const int level = pending.level;
    const Target target = TargetOf(*member);
    if (target.nested) {
      visit(*member, level, true);
      stack.push_back({target.block->First(), level + 1});
    } else if (!target.places) {
      visit(*member, level, false);
    }
  }
}

PlacementBounds::Work PlacementBounds::PlainWork(const DBlock& block) const {
  Work work;
  WalkPlain(block, [&](const DObject& member, int level, bool nested) {
    if (nested) {
      work.fixed = Sum(work.fixed, 1);
    } else {
      Work own = OwnWork(member);
      own.depth = level;
      work.Add(own);
    }
  });
  return work;
}

double PlacementBounds::HeldIn(const DBlock& block) const {
  double held = 0;
  WalkPlain(block, [&](const DObject& member, int, bool nested) {
    held = Sum(held, nested ? 1 : std::min(Cost(OwnWork(member)), kHeldMost));
  });
  return held;
}

void PlacementBounds::CountHeld(const DBlock& block) {
  if (&block == top_ || !held_.insert(&block).second) return;
  heldCost_ = Sum(heldCost_, HeldIn(block));
  heldNow_.push_back(&block);
}

void PlacementBounds::CountHeld() {
  if (heldCounted_) return;
  heldCounted_ = true;
  for (const XBlockList* list = drawing_.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) CountHeld(*block);
}

void PlacementBounds::CutMember(DObject& member, bool tooDeep, double seen, const DBlock* shows) {
  cut_.insert(&member);
  cuts_.push_back(Cut{&member, tooDeep, seen, shows});
}

std::vector<DBlock*> PlacementBounds::BoundNestingFrom(const std::vector<std::pair<DBlock*, int>>& roots) {
  // Depth first from the roots, to order the blocks that may change so
  // that each comes before every block it places; a placement back into a
  // block being walked closes a cycle.
  enum class Colour { Open, Done };
  std::unordered_map<const DBlock*, Colour> colours;
  std::vector<DBlock*> ordered;
  struct Pending {
    DBlock* block;
    DObject* next;
    std::vector<DObject*>* placements;
  };
  const auto start = [this](DBlock& block) {
    std::vector<DObject*>& placements = placements_[&block];
    placements.clear();
    return Pending{&block, FirstPlacement(block), &placements};
  };
  for (const auto& root : roots) {
    if (colours.count(root.first) || !MayChange(*root.first)) continue;
    colours[root.first] = Colour::Open;
    std::vector<Pending> stack{start(*root.first)};
    while (!stack.empty()) {
      Pending& pending = stack.back();
      DObject* member = pending.next;
      while (member && !(member->MayPlaceBlocks() && Judged(*member))) member = member->Next();
      if (!member) {
        colours[pending.block] = Colour::Done;
        ordered.push_back(pending.block);
        stack.pop_back();
        continue;
      }
      pending.next = member->Next();
      pending.placements->push_back(member);
      DBlock* target = TargetOf(*member).block;
      if (!target || !MayChange(*target)) continue;
      const auto colour = colours.find(target);
      if (colour == colours.end()) {
        colours[target] = Colour::Open;
        stack.push_back(start(*target));
      } else if (colour->second == Colour::Open) {
        CutMember(*member, true, -1, target);
      }
    }
  }
  std::reverse(ordered.begin(), ordered.end());

  // Levels from the roots down: a block's members lie one level below its
  // deepest placement. A placement whose block would show something below
  // the last level is taken out, and the levels above it stay.
  std::unordered_map<const DBlock*, int> levels;
  for (const auto& root : roots) {
    const auto [found, added] = levels.try_emplace(root.first, root.second);
    if (!added) found->second = std::min(found->second, root.second);
  }
  for (DBlock* block : ordered)
    if (!block->Owner()) levels.try_emplace(block, 1);  // as a symbol of a top block places it
  for (DBlock* block : ordered) {
    const auto found = levels.find(block);
    if (found == levels.end()) continue;  // a nested block whose place was cut
    const int level = found->second;
    // The walk above went through every block it ordered.
    const auto listed = placements_.find(block);
    assert(listed != placements_.end());
    for (DObject* member : listed->second) {
      if (!Judged(*member)) continue;
      DBlock* target = TargetOf(*member).block;
      if (!target) continue;
      if (MayChange(*target)) {
        bool shows = false;
        for (const DObject* inner = target->First(); inner && !shows; inner = inner->Next()) shows = Judged(*inner);
        if (shows && level + 1 > MaxNesting) {
          CutMember(*member, true, -1, target);
          continue;
        }
        int& deepest = levels[target];
        deepest = std::max(deepest, level + 1);
      } else {
        const Work& fixed = WorkOf(*target);
        if (fixed.seen > 0 && level + 1 + fixed.depth > MaxNesting) CutMember(*member, true, -1, target);
      }
    }
  }
  return ordered;
}

void PlacementBounds::JudgePlacements(DBlock& block, double base, Work& placing, bool pooled) {
  // Only placements are judged here; the other objects pay for themselves.
  // A block the nesting's walk went through has them listed.
  struct Pending {
    DObject* next;
    const std::vector<DObject*>* placements;
    size_t at;
    int level;
    DObject* Take(const PlacementBounds& bounds) {
      if (placements) {
        while (at < placements->size())
          if (DObject* member = (*placements)[at++]; bounds.Judged(*member)) return member;
        return nullptr;
      }
      while (next && !(next->MayPlaceBlocks() && bounds.Judged(*next))) next = next->Next();
      DObject* member = next;
      if (member) next = member->Next();
      return member;
    }
  };
  const auto start = [this](DBlock& walked, int level) {
    const auto listed = placements_.find(&walked);
    if (listed != placements_.end()) return Pending{nullptr, &listed->second, 0, level};
    return Pending{FirstPlacement(walked), nullptr, 0, level};
  };
  std::vector<Pending> stack{start(block, 0)};
  while (!stack.empty()) {
    DObject* member = stack.back().Take(*this);
    if (!member) {
      stack.pop_back();
      continue;
    }
    const int level = stack.back().level;
    const Target target = TargetOf(*member);
    if (target.nested) {
      stack.push_back(start(*target.block, level + 1));
      continue;
    }
    if (!target.places) continue;
    const Work* inner = target.block ? &WorkOf(*target.block) : nullptr;
    Work add = MemberWork(*member, target, inner, OwnWork(*member));
    const double cost = Cost(add);
    const bool fits =
        Sum(base, Cost(placing)) + cost <= Budget() && (!pooled || !cutBeyondPool_ || pooled_ + cost <= Budget());
    if (!fits && MayChange(*member->Owner())) {
      CutMember(*member, false, std::max(1.0, add.seen), nullptr);
      continue;
    }
    if (pooled) pooled_ = Sum(pooled_, cost);
    add.depth += level;
    placing.Add(add);
  }
}

void PlacementBounds::JudgeBlocks(const std::vector<DBlock*>& ordered) {
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
    DBlock& block = **it;
    if (block.Owner()) continue;  // nested: judged with what holds it
    // The top block's own objects pay for themselves, and nothing places
    // it; any other block is judged as one symbol placing it.
    const bool top = &block == top_;
    Work work = top ? Work{} : PlainWork(block);
    const double base = top ? 0 : Sum(kPlacementUnits, Cost(work));
    Work placing;
    JudgePlacements(block, base, placing, !top);
    work.Add(placing);
    work_[&block] = work;
    measured_.push_back(&block);
  }
}

void PlacementBounds::TopTotal(const DBlock& top) {
  if (topCounted_) return;
  topCounted_ = true;
  // The top block's placements as they stand: the top block does not change.
  JudgePlacements(const_cast<DBlock&>(top), 0, topTotal_, false);
}

void PlacementBounds::CountPooled() {
  if (pooledCounted_) return;
  pooledCounted_ = true;
  for (const XBlockList* list = drawing_.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) {
      if (block.get() == top_ || MayChange(*block)) continue;
      Work placing;
      JudgePlacements(*block, 0, placing, true);
    }
}

void PlacementBounds::Forget(const DBlock& block) {
  std::vector<const DBlock*> pending{&block};
  while (!pending.empty()) {
    const DBlock* next = pending.back();
    pending.pop_back();
    work_.erase(next);
    for (const DObject* member = next->First(); member; member = member->Next())
      if (const DBlock* nested = member->AsBlock()) pending.push_back(nested);
  }
}

void PlacementBounds::TakeOut() {
  for (const Cut& cut : cuts_) {
    const double seen = cut.seen >= 0 ? cut.seen : cut.shows ? WorkOf(*cut.shows).seen : 0;
    (cut.tooDeep ? leftOut_.tooDeep : leftOut_.tooWide) += std::max(1.0, seen);
  }
  // In the order cut: what a nested block lost before the nested block.
  for (const Cut& cut : cuts_) {
    if (const DBlock* nested = cut.member->AsBlock()) Forget(*nested);
    cut.member->Owner()->Remove(cut.member);
  }
  cuts_.clear();
  cut_.clear();
  // A paste takes out after each member: clearing an empty table would
  // still clear every bucket it once had.
  if (!placements_.empty()) placements_.clear();
}

void PlacementBounds::BoundDrawing() {
  std::vector<std::pair<DBlock*, int>> roots;
  if (top_) roots.emplace_back(const_cast<DBlock*>(top_), 0);
  for (const XBlockList* list = drawing_.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) roots.emplace_back(block.get(), 1);
  const std::vector<DBlock*> ordered = BoundNestingFrom(roots);
  CountHeld();
  JudgeBlocks(ordered);
  TakeOut();
}

void PlacementBounds::BoundNesting() {
  std::vector<std::pair<DBlock*, int>> roots;
  if (top_) roots.emplace_back(const_cast<DBlock*>(top_), 0);
  for (const XBlockList* list = drawing_.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) roots.emplace_back(block.get(), 1);
  BoundNestingFrom(roots);
  TakeOut();
}

void PlacementBounds::BoundBlock(XBlock& block, bool wholeDrawing) {
  const std::vector<DBlock*> ordered = BoundNestingFrom({{&block, 1}});
  // Within a reading that judges the whole drawing at its end, the blocks
  // it judged so far are enough.
  heldCounted_ = heldCounted_ || !wholeDrawing;
  pooledCounted_ = pooledCounted_ || !wholeDrawing;
  CountHeld();
  CountPooled();
  for (const DBlock* added : ordered)
    if (!added->Owner()) CountHeld(*added);
  JudgeBlocks(ordered);
  TakeOut();
}

bool PlacementBounds::Admit(DBlock& top, DObject& member) {
  admitting_ = &member;
  top_ = &top;
  topUnchanged_ = true;
  CountHeld();
  CountPooled();
  TopTotal(top);
  const double heldBefore = heldCost_, pooledBefore = pooled_;
  heldNow_.clear();
  measured_.clear();
  const Target target = TargetOf(member);
  // Should the member be refused, the user is told what it would have
  // shown whole, not what judging its blocks cut from them: they go with it.
  const PlacementsLeftOut toldBefore = leftOut_;
  double wholeSeen = 1;
  if (target.places && target.block) {
    wholeSeen = std::max(1.0, MemberWork(member, target, &WorkOf(*target.block), OwnWork(member)).seen);
    for (const DBlock* block : measured_) work_.erase(block);
    measured_.clear();
  }
  bool admitted = true;
  bool tooDeep = false;
  if (target.block && MayChange(*target.block)) {
    const std::vector<DBlock*> ordered = BoundNestingFrom({{target.block, 1}});
    for (const DBlock* added : ordered)
      if (!added->Owner()) CountHeld(*added);
    // Blocks that would place more than all blocks may between them are
    // not cut short: the member is refused with them.
    cutBeyondPool_ = false;
    JudgeBlocks(ordered);
    cutBeyondPool_ = true;
  }
  if (target.nested) {
    // Its own objects pay for themselves, as the top block's do; what it
    // places is judged with the top block's placements.
    Work placing;
    JudgePlacements(*target.block, Cost(topTotal_), placing, false);
    placing.depth += 1;
    topTotal_.Add(placing);
  } else if (target.places) {
    const Work* inner = target.block ? &WorkOf(*target.block) : nullptr;
    const Work add = MemberWork(member, target, inner, OwnWork(member));
    admitted = add.depth <= MaxNesting && Cost(topTotal_) + Cost(add) <= Budget() && pooled_ <= Budget();
    tooDeep = add.depth > MaxNesting;
    if (admitted) topTotal_.Add(add);
  }
  TakeOut();
  admitting_ = nullptr;
  if (admitted) return true;
  leftOut_ = toldBefore;
  (tooDeep ? leftOut_.tooDeep : leftOut_.tooWide) += wholeSeen;
  // What only this member placed goes with it (its reading added it): it
  // is measured anew should it come again.
  heldCost_ = heldBefore;
  pooled_ = pooledBefore;
  for (const DBlock* block : heldNow_) held_.erase(block);
  for (const DBlock* block : measured_) work_.erase(block);
  top.Remove(&member);
  return false;
}

bool PlacementBounds::Fits(const DBlock& top, const DObject& member) {
  admitting_ = &member;
  top_ = &top;
  topUnchanged_ = true;
  CountHeld();
  TopTotal(top);
  const Target target = TargetOf(member);
  const Work* inner = target.block ? &WorkOf(*target.block) : nullptr;
  const Work add = MemberWork(member, target, inner, OwnWork(member));
  admitting_ = nullptr;
  if (!target.places && !target.nested) return true;
  return add.depth <= MaxNesting && Cost(topTotal_) + Cost(add) <= Budget();
}

PlacementsLeftOut BoundPlacements(Drawing& drawing) {
  PlacementBounds bounds(drawing);
  bounds.BoundDrawing();
  return bounds.LeftOut();
}

int NestingOf(const DObject& object) {
  // Depths only: a walk that takes nothing out, each block measured once. A
  // block that shows nothing (no member, or only placements of such
  // blocks) adds no level.
  struct Measured {
    int depth = 0;
    bool shows = false;
  };
  struct Pending {
    const DBlock* block;
    const DObject* next;
    Measured measured;
  };
  const auto placed = [](const DObject& member) -> const DBlock* {
    if (!member.MayPlaceBlocks()) return nullptr;
    if (const DBlock* nested = member.AsBlock()) return nested;
    const DSymbol* symbol = member.AsSymbol();
    if (!symbol) symbol = member.CostToDraw().pattern;
    return symbol ? symbol->Block() : nullptr;
  };
  std::unordered_map<const DBlock*, Measured> measured;
  std::vector<Pending> stack;
  // The nesting of a member whose inner block is measured, and whether it
  // shows anything; nothing when its block is pushed to be measured first.
  const auto nestingOf = [&](const DObject& member) -> std::optional<Measured> {
    const DBlock* inner = placed(member);
    if (!inner) return Measured{0, !member.AsSymbol()};
    const auto [found, added] = measured.try_emplace(inner);
    // A block met again while it is measured places itself: a cycle adds
    // no depth.
    if (!added) return found->second.shows ? Measured{1 + found->second.depth, true} : Measured{};
    stack.push_back(Pending{inner, inner->First(), {}});
    return std::nullopt;
  };
  for (;;) {
    if (stack.empty()) {
      if (const std::optional<Measured> nesting = nestingOf(object)) return nesting->depth;
      continue;
    }
    Pending& pending = stack.back();
    if (!pending.next) {
      measured[pending.block] = pending.measured;
      stack.pop_back();
      continue;
    }
    const DObject& member = *pending.next;
    if (const std::optional<Measured> nesting = nestingOf(member)) {
      Pending& again = stack.back();
      if (nesting->shows) {
        again.measured.depth = std::max(again.measured.depth, nesting->depth);
        again.measured.shows = true;
      }
      again.next = member.Next();
    }
  }
}

std::string LeftOutPlacementsText(const PlacementsLeftOut& leftOut) {
  std::string text;
  const auto line = [&text](double count, int textId, const char* fallback) {
    if (count <= 0) return;
    if (!text.empty()) text += '\n';
    text += Vexa::String(textId, fallback).CStr();
    text += ' ' + CountText(count) + '.';
  };
  line(leftOut.tooDeep, 1268, "Elementov, ki niso prikazani, ker so gnezdeni pregloboko:");
  line(leftOut.tooWide, 1269, "Elementov, ki niso prikazani, ker bi bila risba z njimi prevelika:");
  return text;
}

void TellLeftOutPlacements(const PlacementsLeftOut& leftOut) {
  if (!leftOut.Any()) return;
  if (openReport) {
    openReport->gathered_ += leftOut;
    return;
  }
  ShowModelMessage(Vexa::String(152, "Pozor !").CStr(), LeftOutPlacementsText(leftOut).c_str());
}

LeftOutReport::LeftOutReport() : outer_(openReport) { openReport = this; }

LeftOutReport::~LeftOutReport() {
  openReport = outer_;
  TellLeftOutPlacements(gathered_);
}

bool LeftOutReport::Open() { return openReport != nullptr; }

PlacementsLeftOut LeftOutReport::Take() {
  const PlacementsLeftOut taken = gathered_;
  gathered_ = PlacementsLeftOut{};
  return taken;
}

#include "model/blocks/placement_bounds.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/blocks/int_x_block_list.h"
#include "model/blocks/x_block.h"
#include "model/blocks/x_block_list.h"
#include "model/document/drawing.h"
#include "model/model_messages.h"
#include "model/objects/d_block.h"
#include "model/objects/d_symbol.h"
#include "model/vexa_string.h"

namespace {

// The block an object places: a symbol's, or that of the symbol it holds
// (a hatch of symbols); null for any other object. Asked of every object a
// reading brings, so without a type search (AsSymbol).
XBlock* PlacedBlock(const DObject& object) {
  if (const DSymbol* symbol = object.AsSymbol()) return symbol->Block();
  XBlock* placed = nullptr;
  // Visiting what an object holds changes nothing of it.
  const_cast<DObject&>(object).VisitHeldObjects([&placed](DObject& held) {
    if (const DSymbol* symbol = held.AsSymbol(); symbol && !placed) placed = symbol->Block();
  });
  return placed;
}

}  // namespace

double PlacementBounds::Budget() const { return MaxExpansion + ExpansionPerHeld * heldCount_; }

PlacementBounds::Frame PlacementBounds::PlacedFrame(XBlock& block) {
  states_[&block] = State::Open;
  return Frame{&block, MaxNesting - 1, !unchanged_.count(&block), {Level{&block, block.First()}}, {}};
}

void PlacementBounds::LeaveAsTheyAre(const Drawing& drawing, const XBlock* except) {
  for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks())
      if (block.get() != except) unchanged_.insert(block.get());
}

void PlacementBounds::Hold(const XBlock& block) { HoldFrom(&block); }

void PlacementBounds::Hold(const DObject& object) {
  heldCount_ += 1;
  const DBlock* reached = object.AsBlock();
  HoldFrom(reached ? reached : PlacedBlock(object));
}

void PlacementBounds::HoldFrom(const DBlock* first) {
  if (!first || !held_.insert(first).second) return;
  std::vector<const DBlock*> pending{first};
  while (!pending.empty()) {
    const DBlock* next = pending.back();
    pending.pop_back();
    for (const DObject* member = next->First(); member; member = member->Next()) {
      heldCount_ += 1;
      const DBlock* reached = member->AsBlock();
      if (!reached) reached = PlacedBlock(*member);
      if (reached && held_.insert(reached).second) pending.push_back(reached);
    }
  }
}

void PlacementBounds::Bound(XBlock& block, bool top) {
  if (states_.count(&block)) return;
  std::vector<Frame> stack;
  if (top) {
    states_[&block] = State::Open;
    stack.push_back(Frame{&block, MaxNesting, !unchanged_.count(&block), {Level{&block, block.First()}}, {}});
  } else {
    stack.push_back(PlacedFrame(block));
  }
  Run(stack);
}

bool PlacementBounds::BoundTopMember(DBlock& owner, DObject& member) {
  topMemberTakenOut_ = false;
  std::vector<Frame> stack;
  // The walk ends after this member: its level stops at the next one.
  stack.push_back(Frame{nullptr, MaxNesting, true, {Level{&owner, &member}}, top_});
  stopAt_ = member.Next();
  Run(stack);
  stopAt_ = nullptr;
  return !topMemberTakenOut_;
}

void PlacementBounds::Run(std::vector<Frame>& stack) {
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.path.empty()) {
      const Frame done = std::move(frame);
      stack.pop_back();
      if (done.block) {
        measures_[done.block] = done.measure;
        states_[done.block] = State::Done;
      } else {
        top_ = done.measure;
      }
      continue;
    }
    Step(stack);
  }
}

void PlacementBounds::Step(std::vector<Frame>& stack) {
  Frame& frame = stack.back();
  Level& level = frame.path.back();
  const int depth = static_cast<int>(frame.path.size()) - 1;
  DObject* member = level.next;
  if (!member || (!frame.block && depth == 0 && member == stopAt_)) {
    frame.path.pop_back();
    return;
  }
  DBlock& owner = *level.block;
  // A top block has the budget to itself; the blocks placed share it.
  const bool top = frame.limit == MaxNesting;
  const auto spend = [&](double work) {
    frame.measure.work += work;
    if (!top) spent_ += work;
  };
  const auto takeOut = [&](long& count) {
    if (!frame.block && depth == 0) topMemberTakenOut_ = true;
    level.next = member->Next();
    owner.Remove(member);
    ++count;
  };
  if (DBlock* nested = member->AsBlock()) {
    if (depth + 1 > frame.limit && frame.mayChange) {
      takeOut(leftOut_.tooDeep);
      return;
    }
    level.next = member->Next();
    spend(1);
    frame.measure.depth = std::max(frame.measure.depth, depth + 1);
    frame.path.push_back(Level{nested, nested->First()});
    return;
  }
  Measure placed{0, 0};
  if (XBlock* block = PlacedBlock(*member)) {
    const auto state = states_.find(block);
    if (state == states_.end()) {
      // The block first: this member is judged once it is done.
      stack.push_back(PlacedFrame(*block));
      return;
    }
    // A block met again while it is walked places itself: the cycle is cut
    // where it is drawn, and counts once here.
    placed = state->second == State::Done ? measures_[block] : Measure{0, 1};
    const int nesting = depth + 1 + placed.depth;
    const double work = 1 + placed.work;
    if (nesting > frame.limit && frame.mayChange) {
      takeOut(leftOut_.tooDeep);
      return;
    }
    if ((top ? frame.measure.work : spent_) + work > Budget() && frame.mayChange) {
      takeOut(leftOut_.tooWide);
      return;
    }
    frame.measure.depth = std::max(frame.measure.depth, nesting);
    spend(work);
  } else {
    frame.measure.depth = std::max(frame.measure.depth, depth);
    spend(1);
  }
  level.next = member->Next();
}

PlacementsLeftOut BoundPlacements(Drawing& drawing, double notSpelledOut) {
  std::vector<XBlock*> blocks;
  for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) blocks.push_back(block.get());
  PlacementBounds bounds;
  for (const XBlock* block : blocks) bounds.Hold(*block);
  bounds.Unhold(notSpelledOut);
  // The top block first, so that the blocks it places are brought as such.
  XBlock* top = drawing.OwnBlocks() ? drawing.OwnBlocks()->First() : nullptr;
  if (top) bounds.Bound(*top, true);
  for (XBlock* block : blocks) bounds.Bound(*block, false);
  return bounds.LeftOut();
}

int NestingOf(const DObject& object) {
  // Depths only: a walk that takes nothing out, each block measured once.
  struct Pending {
    const DBlock* block;
    const DObject* next;
    int depth;  // of the deepest member so far
  };
  std::unordered_map<const DBlock*, int> depths;
  std::vector<Pending> stack;
  // The nesting of a member whose inner block is measured; null when its
  // block is pushed to be measured first.
  const auto nestingOf = [&](const DObject& member) -> std::optional<int> {
    const DBlock* inner = member.AsBlock();
    if (!inner) inner = PlacedBlock(member);
    if (!inner) return 0;
    const auto [found, added] = depths.try_emplace(inner, 0);
    // A block met again while it is measured places itself: a cycle adds
    // no depth.
    if (!added) return 1 + found->second;
    stack.push_back(Pending{inner, inner->First(), 0});
    return std::nullopt;
  };
  for (;;) {
    if (stack.empty()) {
      if (const std::optional<int> nesting = nestingOf(object)) return *nesting;
      continue;
    }
    Pending& pending = stack.back();
    if (!pending.next) {
      depths[pending.block] = pending.depth;
      stack.pop_back();
      continue;
    }
    const DObject& member = *pending.next;
    if (const std::optional<int> nesting = nestingOf(member)) {
      Pending& again = stack.back();
      again.depth = std::max(again.depth, *nesting);
      again.next = member.Next();
    }
  }
}

std::string LeftOutPlacementsText(const PlacementsLeftOut& leftOut) {
  std::string text;
  const auto line = [&text](long count, int textId, const char* fallback) {
    if (count <= 0) return;
    if (!text.empty()) text += '\n';
    text += Vexa::String(textId, fallback).CStr();
    text += ' ' + std::to_string(count) + '.';
  };
  line(leftOut.tooDeep, 1268, "Elementov, ki niso bili prebrani, ker so gnezdeni pregloboko:");
  line(leftOut.tooWide, 1269, "Elementov, ki niso bili prebrani, ker bi bila risba z njimi prevelika:");
  return text;
}

void TellLeftOutPlacements(const PlacementsLeftOut& leftOut) {
  if (!leftOut.Any()) return;
  ShowModelMessage(Vexa::String(152, "Pozor !").CStr(), LeftOutPlacementsText(leftOut).c_str());
}

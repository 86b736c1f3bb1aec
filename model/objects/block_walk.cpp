#include "model/objects/block_walk.h"

#include <memory>
#include <vector>

#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/objects/d_symbol.h"
#include "model/worker_pool.h"

namespace {

// This thread's bit in a block's walked set.
uint32_t ThreadBit() { return uint32_t{1} << Vexa::WorkerPool::ThreadNumber(); }

}  // namespace

const XBlock* BlockWalk::Enter(const DSymbol& symbol, const XBlock* block) {
  if (!block || (block->walked_.load(std::memory_order_relaxed) & ThreadBit())) return nullptr;
  for (const DBlock* owner = symbol.Owner(); owner; owner = owner->Owner())
    if (owner == block) return nullptr;
  block->walked_.fetch_or(ThreadBit(), std::memory_order_relaxed);
  return block;
}

void BlockWalk::Leave(const XBlock* block) { block->walked_.fetch_and(~ThreadBit(), std::memory_order_relaxed); }

bool BlockWalk::IsWalked(const XBlock& block) { return block.walked_.load(std::memory_order_relaxed) & ThreadBit(); }

namespace {

// One block of a walk: the member visited next, the system its members
// land in, and the block a symbol entered (null for a nested block).
struct Level {
  const DObject* next;
  VirtCoordSystem cs;
  const XBlock* entered;
};

// The stacks of the walks under way; walks run inside walks (a member's
// measure may walk a symbol of its own), each on a stack of its own, and a
// search per mouse move allocates nothing once the stacks have grown.
class LeasedStack {
 public:
  LeasedStack() {
    std::vector<std::unique_ptr<std::vector<Level>>>& pool = Pool();
    if (pool.empty()) {
      levels_ = std::make_unique<std::vector<Level>>();
    } else {
      levels_ = std::move(pool.back());
      pool.pop_back();
    }
    levels_->clear();
  }
  ~LeasedStack() {
    // A walk that stops early leaves the blocks it is in.
    for (const Level& level : *levels_)
      if (level.entered) BlockWalk::Leave(level.entered);
    levels_->clear();
    try {
      Pool().push_back(std::move(levels_));
    } catch (...) {
      // Without room in the pool the stack goes with the walk.
    }
  }
  LeasedStack(const LeasedStack&) = delete;
  LeasedStack& operator=(const LeasedStack&) = delete;

  std::vector<Level>& Levels() { return *levels_; }

 private:
  static std::vector<std::unique_ptr<std::vector<Level>>>& Pool() {
    // Each thread's walks lease from its own: the bands of a drawing pass
    // walk at once.
    thread_local std::vector<std::unique_ptr<std::vector<Level>>> pool;
    return pool;
  }
  std::unique_ptr<std::vector<Level>> levels_;
};

}  // namespace

bool WalkPlaced(const DObject& root, const VirtCoordSystem& cs, PlacedVisit visit) {
  const auto none = [](const DBlock&) {};
  return WalkPlaced(root, cs, visit, none);
}

bool WalkPlaced(const DObject& root, const VirtCoordSystem& cs, PlacedVisit visit, EnteredVisit entered) {
  LeasedStack stack;
  std::vector<Level>& levels = stack.Levels();
  // Goes into what an object places; false for any other object.
  const auto enter = [&](const DObject& object, const VirtCoordSystem& system) {
    if (const DBlock* block = object.AsBlock()) {
      levels.push_back({block->First(), system, nullptr});
      entered(*block);
      return true;
    }
    const DSymbol* symbol = object.AsSymbol();
    if (!symbol) return false;
    if (const XBlock* block = BlockWalk::Enter(*symbol, symbol->Block())) {
      levels.push_back({block->First(), symbol->ComposeCoordSystem(system), block});
      entered(*block);
    }
    return true;
  };
  if (!enter(root, cs)) return visit(root, cs);
  while (!levels.empty()) {
    Level& level = levels.back();
    const DObject* member = level.next;
    if (!member) {
      if (level.entered) BlockWalk::Leave(level.entered);
      levels.pop_back();
      continue;
    }
    level.next = member->Next();
    // The level's system is copied: entering may move the stack.
    if (member->AsBlock() || member->AsSymbol()) {
      const VirtCoordSystem system = level.cs;
      enter(*member, system);
      continue;
    }
    if (!visit(*member, level.cs)) return false;
  }
  return true;
}

ObjectReach ReachOfPlaced(const DObject& root, const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) {
  ObjectReach reach = ObjectReach::Nowhere();
  WalkPlaced(
      root, cs,
      [&](const DObject& object, const VirtCoordSystem& system) {
        reach |= object.ReachOf(system, walked);
        return true;
      },
      [&walked](const DBlock& block) { walked.push_back(&block); });
  return reach;
}

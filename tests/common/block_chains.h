#pragma once
// Drawings small to store but deep or wide to draw: blocks each placing the
// next, and what drawing every block of a drawing once in full costs.

#include <memory>
#include <string>
#include <unordered_map>

#include "model/blocks/int_x_block_list.h"
#include "model/blocks/placement_bounds.h"
#include "model/blocks/x_block.h"
#include "model/document/drawing.h"
#include "model/objects/d_line.h"
#include "model/objects/d_symbol.h"

namespace test_chains {

// Blocks B0 to B(levels - 1) of the drawing's own library (named with
// another prefix than B when given): the last holds a line, every other
// places the next fanOut times side by side; the top block places B0 once.
inline void AddBlockChain(Drawing& drawing, int levels, int fanOut, const std::string& prefix = "B") {
  IntXBlockList& own = drawing.masterList.EnsureOwnLibrary();
  if (own.Count() == 0) own.NewBlock(nullptr);
  XBlock* top = own.First();
  XBlock* next = nullptr;
  for (int level = levels - 1; level >= 0; --level) {
    XBlock* block = own.NewBlock((prefix + std::to_string(level)).c_str());
    if (!next) block->Add(std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
    for (int i = 0; next && i < fanOut; ++i) {
      auto symbol = std::make_unique<DSymbol>();
      symbol->SetBlock(next);
      symbol->position = VPt(2.0 * i, 0);
      block->Add(std::move(symbol));
    }
    next = block;
  }
  auto symbol = std::make_unique<DSymbol>();
  symbol->SetBlock(next);
  top->Add(std::move(symbol));
}

// The objects a drawing pass visits drawing the block in full: each member
// once, a nested block's and a placed block's members again for each.
class Expansion {
 public:
  double Of(const DBlock& block) {
    if (const auto found = work_.find(&block); found != work_.end()) return found->second;
    work_[&block] = 0;  // a cycle counts nothing more
    double work = 0;
    for (const DObject* member = block.First(); member; member = member->Next()) {
      work += 1;
      if (const DBlock* nested = member->AsBlock()) work += Of(*nested);
      if (const auto* symbol = dynamic_cast<const DSymbol*>(member); symbol && symbol->Block())
        work += Of(*symbol->Block());
    }
    return work_[&block] = work;
  }

 private:
  std::unordered_map<const DBlock*, double> work_;
};

// Whether the drawing is within the bounds every reading keeps: bringing
// it within them again leaves nothing out.
inline bool WithinTheBounds(Drawing& drawing) { return !BoundPlacements(drawing).Any(); }

// The objects visited drawing every block once is at most what the bounds
// let a reading keep: each costs a unit or more, each object held up to
// the cost of a long line.
inline double MostVisited(double held) { return 2 * MaxExpansion + 100 * held; }

// Drawing every block of the drawing once; and the objects it holds.
inline double EveryBlockOnce(const Drawing& drawing, double* held = nullptr) {
  Expansion expansion;
  double sum = 0, count = 0;
  for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) {
      sum += expansion.Of(*block);
      count += block->Count();
    }
  if (held) *held = count;
  return sum;
}

}  // namespace test_chains

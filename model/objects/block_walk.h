#pragma once
// Walks through symbols into the blocks they place, and through nested
// blocks, at any depth a drawing holds, without recursion: each walk keeps
// its own stack of the blocks it is in.
//
// Blocks can place each other in a cycle (a block holding a symbol of
// itself, or A a symbol of B and B one of A). A symbol whose block holds
// it, or whose block is being walked already further out (in this walk or
// in one that this walk runs inside), is walked into no further, so every
// walk ends.

#include <vector>

#include "model/function_ref.h"
#include "model/objects/object_reach.h"
#include "model/virt_coord_system.h"

class DBlock;
class DObject;
class DSymbol;
class XBlock;

// A symbol's way into its block for one walk.
class BlockWalk {
 public:
  // Into the symbol's block when the walk may go there; Block() is null
  // when it stays out.
  BlockWalk(const DSymbol& symbol, const XBlock* block) : block_(Enter(symbol, block)) {}
  ~BlockWalk() {
    if (block_) Leave(block_);
  }
  BlockWalk(const BlockWalk&) = delete;
  BlockWalk& operator=(const BlockWalk&) = delete;

  const XBlock* Block() const { return block_; }

  // For walks that keep their own stacks: the block, marked as walked,
  // when the symbol may walk into it; null when it stays out. Each block
  // entered is left again, innermost first.
  static const XBlock* Enter(const DSymbol& symbol, const XBlock* block);
  static void Leave(const XBlock* block);
  // Whether a walk is in the block.
  static bool IsWalked(const XBlock& block);

 private:
  const XBlock* block_;
};

// Calls visit for every object that root places, under the system it lands
// in: root itself when it is neither a block nor a symbol; the members of a
// block, in order, under cs; a symbol's block's members under the symbol's
// composed system. Nested blocks and symbols are walked into, not visited.
// The walk stops when visit answers false; WalkPlaced answers whether it
// went to the end.
using PlacedVisit = Vexa::FunctionRef<bool(const DObject& object, const VirtCoordSystem& cs)>;
bool WalkPlaced(const DObject& root, const VirtCoordSystem& cs, PlacedVisit visit);
// The same, and the blocks whose members it visits (each time it enters
// one), for what depends on their members.
using EnteredVisit = Vexa::FunctionRef<void(const DBlock& block)>;
bool WalkPlaced(const DObject& root, const VirtCoordSystem& cs, PlacedVisit visit, EnteredVisit entered);
// The reach of everything root places under cs, with the blocks entered
// added to walked: the reach of a block or a symbol.
ObjectReach ReachOfPlaced(const DObject& root, const VirtCoordSystem& cs, std::vector<const DBlock*>& walked);

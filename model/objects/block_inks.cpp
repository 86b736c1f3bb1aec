/*
 * Works out, for each pass, how a block's members show within one pixel and the box they ink.
 * Results live in an open-addressed table keyed by block address, where a slot counts only when
 * stamped with the current generation, so Begin empties the table by raising the generation. Of
 * reads a finished slot or runs Work, which walks members on an explicit stack. A block not yet
 * done is pushed, and the member that needs it is taken again once it is done.
 */
#include "model/objects/block_inks.h"

#include <cmath>

#include "model/blocks/x_block.h"
#include "model/objects/block_walk.h"
#include "model/objects/d_block.h"
#include "model/objects/d_symbol.h"
#include "model/objects/pass_area.h"
#include "model/view/draw_env.h"
#include "model/virt_coord_system.h"

namespace {

// Combines what two parts of a drawing show within a pixel.
BelowAPixel Together(BelowAPixel a, BelowAPixel b) {
  // Unknown outweighs all, then Pixel, then Maybe: Maybe with Pixel gives Pixel, and Nothing with
  // Maybe gives Maybe.
  if (a == BelowAPixel::Unknown || b == BelowAPixel::Unknown) return BelowAPixel::Unknown;
  if (a == BelowAPixel::Pixel || b == BelowAPixel::Pixel) return BelowAPixel::Pixel;
  if (a == BelowAPixel::Maybe || b == BelowAPixel::Maybe) return BelowAPixel::Maybe;
  return BelowAPixel::Nothing;
}

}  // namespace

BlockInks::Slot* BlockInks::Find(const DBlock& block) {
  if (slots_.empty()) return nullptr;
  // Linear probing over a power-of-two table; a slot from an older generation counts as empty and
  // ends the search.
  for (size_t i = Hash(&block) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    if (slot.generation != generation_) return nullptr;
    if (slot.block == &block) return &slot;
  }
}

BlockInks::Slot& BlockInks::Add(const DBlock& block) {
  // Keeps the table at most half full: with 64 slots the 33rd block (used_ 32, 33 * 2 = 66 > 64)
  // doubles it to 128. The first Add of a new generation only resets the count.
  if ((used_ + 1) * 2 > slots_.size() || usedGeneration_ != generation_) Rehash();
  for (size_t i = Hash(&block) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    // Stale slots are overwritten in place; Add does not check whether block is already present.
    if (slot.generation == generation_) continue;
    slot = Slot{&block, generation_, Slot::Open,
                Ink{BoundingBox(VPt(HUGE_VAL, HUGE_VAL), VPt(-HUGE_VAL, -HUGE_VAL)), BelowAPixel::Nothing}};
    ++used_;
    return slot;
  }
}

void BlockInks::Rehash() {
  if (usedGeneration_ != generation_) {
    used_ = 0;
    usedGeneration_ = generation_;
    if (slots_.empty()) slots_.resize(64);
    return;
  }
  // The doubled, empty vector becomes slots_, and only the current generation's slots are added
  // back.
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.generation != generation_) continue;
    Slot& moved = Add(*slot.block);
    moved = slot;
  }
}

void BlockInks::Work(const DBlock& block) {
  VirtCoordSystem identity;
  DrawEnv env(view_, &identity);
  Add(block);
  stack_.clear();
  stack_.push_back({&block, block.First()});
  while (!stack_.empty()) {
    Step& step = stack_.back();
    // Looked up again each round, because Add may rehash and move the slots.
    Slot& slot = *Find(*step.block);
    // Once a block shows Unknown, no later member can change that, so its walk ends.
    if (!step.next || slot.ink.show == BelowAPixel::Unknown) {
      slot.state = Slot::Done;
      stack_.pop_back();
      continue;
    }
    const DObject& member = *step.next;
    const DBlock* inner = nullptr;
    if (!Member(env, *step.block, member, slot.ink, inner)) {
      // A block that is to be worked out first; the member is taken
      // again once it is done.
      Add(*inner);
      stack_.push_back({inner, inner->First()});
      continue;
    }
    step.next = member.Next();
  }
}

bool BlockInks::Member(DrawEnv& env, const DBlock& block, const DObject& member, Ink& ink, const DBlock*& inner) {
  if (!member.IsVisible()) return true;
  // Marked members and pages draw in colours of their own.
  if (member.IsMarked() || PageOf(env, block)) {
    ink.show = BelowAPixel::Unknown;
    return true;
  }
  if (const DBlock* nested = member.AsBlock()) {
    const Slot* done = Find(*nested);
    if (!done) {
      inner = nested;
      return false;
    }
    // Found but still Open means the block is on the stack and places itself, so its ink cannot be
    // known.
    if (done->state != Slot::Done) {
      ink.show = BelowAPixel::Unknown;
      return true;
    }
    Add(ink, done->ink, nullptr);
    return true;
  }
  if (const DSymbol* symbol = member.AsSymbol()) {
    // A symbol that a walk would leave out, or that drops its block when
    // drawn, is left to draw itself.
    const XBlock* placed = symbol->Block();
    if (!placed || !symbol->Owner() || placed == symbol->Owner() || placed->name.IsEmpty() ||
        BlockWalk::IsWalked(*placed)) {
      ink.show = BelowAPixel::Unknown;
      return true;
    }
    const Slot* done = Find(*placed);
    if (!done) {
      inner = placed;
      return false;
    }
    if (done->state != Slot::Done) {
      ink.show = BelowAPixel::Unknown;
      return true;
    }
    // The block's box, worked out under the identity, is mapped through the symbol's system.
    const VirtCoordSystem placement = symbol->ComposeCoordSystem(VirtCoordSystem());
    Add(ink, done->ink, &placement);
    return true;
  }
  const PixelInk own = member.InkBelowAPixel(env);
  Add(ink, Ink{own.box, own.show}, nullptr);
  return true;
}

void BlockInks::Add(Ink& ink, const Ink& part, const VirtCoordSystem* placement) {
  ink.show = Together(ink.show, part.show);
  if (part.show == BelowAPixel::Unknown) return;
  // Skips empty boxes, such as the inverted HUGE_VAL box a fresh slot starts with.
  if (!(part.box.min.x <= part.box.max.x && part.box.min.y <= part.box.max.y)) return;
  ink.box |= placement ? MappedBox(part.box, *placement) : part.box;
}

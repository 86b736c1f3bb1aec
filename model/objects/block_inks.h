#pragma once
// What the blocks that symbols place show within a pixel, as a drawing
// pass draws them at its scale: the box of everything a block's members
// draw under the identity (placed by a symbol, under its system), and how
// they show when that falls on one pixel. Worked out once per block and
// pass, blocks within blocks first, on a stack of its own.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/bounding_box.h"
#include "model/objects/pixel_ink.h"

class DBlock;
class DObject;
class DrawEnv;
class DrawingView;
class VirtCoordSystem;

class BlockInks {
 public:
  struct Ink {
    BoundingBox box;
    BelowAPixel show = BelowAPixel::Unknown;
  };

  // For a new pass in view.
  void Begin(DrawingView* view) {
    ++generation_;
    view_ = view;
  }

  Ink Of(const DBlock& block) {
    if (const Slot* done = Find(block); done && done->state == Slot::Done) return done->ink;
    Work(block);
    return Find(block)->ink;
  }

 private:
  struct Slot {
    enum State : uint8_t { Open, Done };
    const DBlock* block = nullptr;
    uint64_t generation = 0;
    State state = Open;
    Ink ink;
  };
  struct Step {
    const DBlock* block;
    const DObject* next;
  };

  // The slot of block in this generation, or null.
  Slot* Find(const DBlock& block);
  Slot& Add(const DBlock& block);
  void Rehash();
  static size_t Hash(const DBlock* block) {
    const auto bits = reinterpret_cast<uintptr_t>(block);
    return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20);
  }

  // Works out block and every block it places that is not done yet.
  void Work(const DBlock& block);
  // Adds what member shows to the ink of its block; false, with inner,
  // when that takes a block not yet done.
  bool Member(DrawEnv& env, const DBlock& block, const DObject& member, Ink& ink, const DBlock*& inner);
  // What draws nothing only within a pixel still has its box.
  static void Add(Ink& ink, const Ink& part, const VirtCoordSystem* placement);

  std::vector<Slot> slots_;
  size_t used_ = 0;
  uint64_t generation_ = 0;
  uint64_t usedGeneration_ = 0;
  DrawingView* view_ = nullptr;
  std::vector<Step> stack_;
};

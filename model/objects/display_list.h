#pragma once
// A block's members as its drawing pass (list_pass.h) takes them: each
// member with the kind of drawing it needs, in the block's order. The pass
// draws lines, circles, arcs and ellipses of every size, line type and
// width in one loop straight into the pixels (platform/win/direct_raster.h),
// texts and dimensions through their own DrawDirect; every other member
// draws itself. The pixels are those of drawing each member in turn. A
// list of loose objects (a modifier's clones) draws the same way.
//
// One pass draws a block with everything it places: nested blocks, and the
// blocks of its symbols from their own lists under each symbol's composed
// system. It keeps its own stack of the blocks it is in, so no drawing
// nests deeper on the program's stack however deep a drawing nests its
// blocks. It leaves out what cannot show in the area drawn: a large
// block's members that its spatial index (member_index.h) finds away from
// it, at every depth. And what shows as less than a pixel costs what a
// pixel costs: a symbol whose whole block falls on one pixel sets that
// pixel, where that sets the pixels drawing it in full would set.
//
// The list keeps only what cannot change behind the block's back: which
// members, in which order (the block's list version says when that
// changed, and the list is made again), and each one's class. Everything a
// member can change in place (geometry, visibility, groups and the values
// that follow them, colour, width, line type, marking) and everything of
// the drawing (palette, display switches, page) is read afresh in every
// pass, so no edit can leave the picture stale.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/bounding_box.h"
#include "platform/win/windef.h"

class DBlock;
class DObject;
class DrawEnv;
class DSymbol;
class Group;
class MemberIndex;

class DisplayList {
 public:
  // Smaller blocks draw their members from the block's own list, unless
  // symbols place them. Debug builds list every block, so that every
  // drawing test draws through the list.
#ifdef NDEBUG
  static constexpr int32_t SmallestListedBlock = 16;
#else
  static constexpr int32_t SmallestListedBlock = 1;
#endif

  // While one lives, every block draws its members in turn, each through
  // its own Draw: the pass the lists are held to.
  class MembersInTurn {
   public:
    MembersInTurn() { ++inTurn_; }
    ~MembersInTurn() { --inTurn_; }
    MembersInTurn(const MembersInTurn&) = delete;
    MembersInTurn& operator=(const MembersInTurn&) = delete;
  };

  explicit DisplayList(const DBlock& block);
  // The objects given, for drawing each as its own Draw draws it; the
  // list does not follow changes of the vector.
  explicit DisplayList(const std::vector<DObject*>& objects);

  // Whether the block's members are still those listed.
  bool IsCurrent(const DBlock& block) const;
  // The block, which the list was current for, appended a member (at its
  // end, as the block always does).
  void Appended(const DBlock& block, const DObject& member);
  // The block, which the list was current for, lost a member. False when
  // the list cannot follow (or it has followed too many removals, each of
  // which moves the entries after) and is to be made again.
  bool Left(const DBlock& block, const DObject& member);

  // Whether a pass in env can draw from lists: straight into pixels,
  // without a budget.
  static bool CanDraw(const DrawEnv& env);

  // The block's pass (DBlock::Draw): its members in order until env's
  // budget is used up, members outside the view's page left out, marked
  // ones in a drawing window's selection colour; nested blocks and the
  // blocks of symbols drawn as their own Draw draws them.
  static void DrawBlock(DrawEnv& env, const DBlock& block);
  // A symbol as DSymbol::Draw draws it: its block through the symbol's
  // composed system, every colour the symbol's.
  static void DrawSymbol(DrawEnv& env, const DSymbol& symbol);
  // Each object drawn as its own Draw draws it, in order.
  void DrawObjects(DrawEnv& env) const;

  // The members listed, in the block's order, for a build over them that
  // takes them from the list rather than walking the block's.
  size_t Size() const { return entries_.size(); }
  DObject* MemberAt(size_t i) const {
    return reinterpret_cast<DObject*>(static_cast<uintptr_t>(entries_[i] & ~uint64_t{7}));
  }

  // What the list keeps per member.
  static constexpr size_t EntryBytes = sizeof(uint64_t);

 private:
  friend class ListPass;
  friend class BandMasks;

  // Lines and conics draw nothing farther than a pixel beyond their
  // reaches, marks (reference points and nodes) a few pixels; direct ones
  // (texts, dimensions) may draw straight into the pixels; the others draw
  // themselves. What places other members (symbols and
  // blocks) is drawn through the pass's stack. The kind fills three bits
  // of an entry: 7 is free.
  enum class Kind : uint8_t { Other, Line, Circle, Ellipse, Mark, Places, Direct };

  static Kind KindOfObject(const DObject& object);

  // A member's address with its kind in the low bits.
  static uint64_t Entry(const DObject* member, Kind kind);
  static const DObject* MemberOf(uint64_t entry);
  static Kind KindOf(uint64_t entry) { return static_cast<Kind>(entry & 7); }

  static inline int inTurn_ = 0;  // drawings are drawn on the GUI thread only

  std::vector<uint64_t> entries_;
  const DBlock* block_ = nullptr;  // the block listed; null for loose objects
  uint32_t removals_ = 0;          // removals followed since the list was made
  uint32_t version_ = 0;
  // What the last pass over every member saw: the box of the lines, conics
  // and marks, as they stood then. It only steers the choice between
  // culling and drawing all, which draw the same pixels.
  mutable BoundingBox extent_;
  mutable bool extentKnown_ = false;
  // The geometry epoch at the last pass: a pass right after a change of the
  // drawing builds no index just to cull.
  mutable uint64_t passEpoch_ = 0;
  mutable bool passed_ = false;
};

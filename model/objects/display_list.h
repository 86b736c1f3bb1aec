#pragma once
// A block's members as its drawing pass takes them: each member with the
// kind of drawing it needs, in the block's order. The pass draws lines,
// and circles and ellipses that show as a pixel or not at all, in one loop
// straight into the pixels (platform/win/direct_raster.h); every other
// member draws itself. The pixels are those of drawing each member in
// turn. A list of loose objects (a modifier's clones) draws the same way.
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

#include "platform/win/windef.h"

class DBlock;
class DObject;
class DrawEnv;
class Group;

class DisplayList {
 public:
  // Smaller blocks draw their members in turn. Debug builds list every
  // block, so that every drawing test draws through the list.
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

  // A block's list; a large block's pass over part of its members visits
  // those its spatial index finds there (member_index.h).
  explicit DisplayList(const DBlock& block);
  // The objects given, for drawing each as its own Draw draws it; the
  // list does not follow changes of the vector.
  explicit DisplayList(const std::vector<DObject*>& objects);

  // Whether the block's members are still those listed.
  bool IsCurrent(const DBlock& block) const;

  // Whether a pass in env can draw from a list: straight into pixels,
  // without a budget.
  static bool CanDraw(const DrawEnv& env);

  // The block's pass (DBlock::Draw) with page as its page filter.
  void Draw(DrawEnv& env, const Group* page) const;
  // Each object drawn as its own Draw draws it, in order.
  void DrawObjects(DrawEnv& env) const;

  // What the list keeps per member.
  static constexpr size_t EntryBytes = sizeof(uint64_t);

 private:
  // Marks are reference points and nodes, which draw themselves; they and
  // the lines and conics draw nothing farther than a few pixels beyond
  // their boxes. Other members may, and every pass visits them.
  enum class Kind : uint8_t { Other, Line, Circle, Ellipse, Mark };

  static Kind KindOfObject(const DObject& object);
  void DrawEntries(DrawEnv& env, const Group* page, bool members) const;
  // Marks in shown_ the members a pass in env can show; false when every
  // member is to be visited.
  bool MarkShown(const DrawEnv& env, const RECT* clipBox) const;

  // A member's address with its kind in the low bits.
  static uint64_t Entry(const DObject* member, Kind kind);
  static const DObject* MemberOf(uint64_t entry);
  static Kind KindOf(uint64_t entry) { return static_cast<Kind>(entry & 7); }

  static inline int inTurn_ = 0;  // drawings are drawn on the GUI thread only

  std::vector<uint64_t> entries_;
  const DBlock* block_ = nullptr;        // the block listed; null for loose objects
  std::vector<uint32_t> alwaysVisited_;  // the positions of the members of kind Other
  mutable std::vector<uint64_t> shown_;  // a pass's members to visit, a bit each
  uint32_t version_ = 0;
};

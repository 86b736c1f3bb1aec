#pragma once
// The spatial index of a block's members: which members may lie near a
// point, or meet an area, in the block's order, without walking them all.
//
// It is built over the members as they stand, each at its reach under the
// identity system (object_reach.h), and answers a superset: every member whose
// MayLieWithin could answer true, or whose box could meet the area, is a
// candidate. The searches then decide among the candidates exactly as
// they would among all members.
//
// It holds each member in a slot, numbered in the block's order at the
// build. Changes after the build cost what they touch: a member appended,
// inserted or changed in place becomes an extra, a candidate of every
// search, placed in the block's order by the members before it; a member
// that leaves, or whose entry a change made stale, loses its slot. Once
// the extras and the lost slots grow beyond a fraction of the build, the
// block builds the index anew. Objects changed in place that the block is
// not told of are noticed through the geometry epoch (geometry_epoch.h),
// and the member lists of the blocks that symbols and nested blocks reach
// into through their versions.
//
// A build over a large block shares its passes among threads, and gives
// the memory it works through back to the system (build_scratch.h): the
// process keeps what the index keeps, and no more.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/bounding_box.h"
#include "model/function_ref.h"
#include "model/objects/packed_box_tree.h"

class DBlock;
class DObject;
class DisplayList;
class VPt;
class VirtCoordSystem;

class MemberIndex {
 public:
  // Smaller blocks are walked. Debug builds index every block and check
  // each answer against the walk (d_block.cpp), so that every search of
  // the tests checks the index.
#ifdef NDEBUG
  static constexpr int32_t SmallestIndexedBlock = 64;
#else
  static constexpr int32_t SmallestIndexedBlock = 1;
#endif

  // The candidates of one search, in the block's order. Searches lease
  // their lists from a pool, so that a search per mouse move allocates
  // nothing once the pool has grown to the deepest nesting.
  class Candidates {
   public:
    Candidates();
    ~Candidates();
    Candidates(const Candidates&) = delete;
    Candidates& operator=(const Candidates&) = delete;

    const std::vector<DObject*>& Members() const { return lists_->members; }

   private:
    friend class MemberIndex;
    struct Lists {
      std::vector<uint32_t> positions;
      std::vector<DObject*> members;
      std::vector<PackedBoxTree::Reached> heap;
      std::vector<uint64_t> found;  // a bit per slot, for putting many slots in order
    };
    static std::vector<std::unique_ptr<Lists>>& Pool();
    std::unique_ptr<Lists> lists_;
  };

  // Over the block's members; list, when given, is the block's display
  // list, current, and saves walking the block's own.
  explicit MemberIndex(const DBlock& block, const DisplayList* list = nullptr);
  MemberIndex(const MemberIndex&) = delete;
  MemberIndex& operator=(const MemberIndex&) = delete;
  ~MemberIndex();

  // Whether nothing that the index cannot see has changed since it was
  // built.
  bool IsCurrent() const;
  // Whether searches under cs about the point within the radius, or in the
  // area, can be answered: the index is built under the identity system,
  // and keeps finite coordinates of a bounded range.
  static bool Answers(const VirtCoordSystem& cs, const VPt& point, double radius);
  static bool Answers(const VirtCoordSystem& cs, const BoundingBox& area);

  // The block appended or inserted a member.
  void Appended(DObject* member);
  // A member leaves the block. False when so much changed since the build
  // that the block had better drop the index.
  bool Left(const DObject* member);
  // A member's shape changed in place: its entry no longer holds.
  void Changed(DObject* member);
  // Whether so much changed that a build pays.
  bool Overgrown() const { return overgrown_ || extras_.size() + lost_ > 256 + built_ / 64; }
  // Places the extras in the block's order; the block calls it before it
  // searches, and builds anew when it leaves the index Overgrown.
  void Settle();
  // Whether the extras are placed: searches then change nothing.
  bool IsSettled() const { return ordered_; }

  // The members that may lie within the radius of the point.
  void Collect(const VPt& point, double radius, Candidates& out) const;
  // The members whose box may meet the area.
  void CollectMeeting(const BoundingBox& area, Candidates& out) const;
  // Offers the members nearest first, each with a position that grows
  // with the block's order: the extras and the members bounded by no box
  // first, then
  // the members of the trees leaf by leaf in the order of their boxes'
  // distance from the point, as long as a member of the leaf may lie
  // nearer than bound, which offer may lower, and every leaf whose box
  // holds the point (its members may measure below zero, from the edge of
  // a wide stroke). Every member left out lies at bound or farther.
  using Offer = Vexa::FunctionRef<void(DObject* member, uint32_t position)>;
  void OfferNearestFirst(const VPt& point, const double& bound, Offer offer, Candidates& work) const;

  // The box around the reach of every member the trees hold (members
  // found by every search aside); the empty box (minimum above maximum)
  // when they hold none. A search of an area that holds it finds them all.
  BoundingBox Extent() const;
  // The farthest any member's reach goes beyond what a coordinate system
  // maps (ObjectReach::fixed): widths and fonts, which a symbol placing
  // the block does not scale.
  double FixedReach() const { return fixedReach_; }

  size_t MemoryBytes() const;

 private:
  void Resolve(Candidates& out) const;
  void InBlockOrder(std::vector<uint32_t>& slots, std::vector<uint64_t>& found) const;
  uint32_t PositionOf(uint32_t slot) const { return (slot + 1) * gap_; }
  bool IsExtra(const DObject* member) const { return extras_.contains(const_cast<DObject*>(member)); }
  uint64_t WalkedVersions() const;
  // The slot of a member of the build still in the list and no extra:
  // the members of the list that are no extras are the slots not lost, in
  // order, so the count back to a landmark gives it. kNoSlot when the list
  // and the slots disagree, or the landmark lies too far back.
  uint32_t SlotOf(const DObject* member) const;
  void Lose(const DObject* member);
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  // Every Stride-th slot is a landmark, found by its address.
  static constexpr uint32_t Stride = 16;

  PackedBoxTree plain_;                 // members that reach within the radius of their boxes
  PackedBoxTree doubled_;               // members that reach within twice the radius (halved distances)
  std::vector<uint32_t> everywhere_;    // members that no box bounds, by slot
  Vexa::MappedVector<DObject*> slots_;  // the members in the block's order at the build; null once lost
  uint32_t built_ = 0;                  // the members the index was built over
  uint32_t gap_ = 1;                    // between the positions of neighbouring slots, for the extras
  std::unordered_set<DObject*> extras_; // members appended, inserted or changed since
  std::vector<std::pair<const DObject*, uint32_t>> landmarks_;  // by address: member, slot
  uint32_t lost_ = 0;                   // slots lost since the build
  // The extras with their positions in the block's order, by position;
  // out of date while ordered_ is false.
  std::vector<std::pair<uint32_t, DObject*>> positioned_;
  bool ordered_ = true;
  bool overgrown_ = false;              // a slot was not found, or extras found no room between two
  uint64_t epoch_ = 0;                  // the geometry epoch at the build
  std::vector<const DBlock*> walked_;   // other blocks whose members the reaches came from
  uint64_t walkedVersions_ = 0;         // the sum of their reach versions at the build
  double fixedReach_ = 0.0;             // the largest ObjectReach::fixed of the members
};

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
// It holds members by their position in the block's list: a candidate is
// found by walking at most three links from every fourth member, which
// the index keeps. It keeps pace with members appended after the build
// (each is a candidate of every search until the next build); any other
// change of the list makes the block drop it. Objects changed in place
// are noticed through the geometry epoch (geometry_epoch.h), and the
// member lists of the blocks that symbols and nested blocks reach into
// through their versions.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/function_ref.h"
#include "model/objects/packed_box_tree.h"

class BoundingBox;
class DBlock;
class DObject;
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
    };
    static std::vector<std::unique_ptr<Lists>>& Pool();
    std::unique_ptr<Lists> lists_;
  };

  explicit MemberIndex(const DBlock& block);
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

  // The block appended a member.
  void Appended(DObject* member) { appended_.push_back(member); }
  // A member leaves the block. False when the index was built over it:
  // the positions after it no longer hold, and the block drops the index.
  bool Left(const DObject* member);
  // Whether so many members were appended that a build pays.
  bool Overgrown() const { return appended_.size() > 256 + built_ / 64; }

  // The members that may lie within the radius of the point.
  void Collect(const VPt& point, double radius, Candidates& out) const;
  // The members whose box may meet the area.
  void CollectMeeting(const BoundingBox& area, Candidates& out) const;
  // Offers the members nearest first, each with its position in the
  // block's list: the members appended or bounded by no box first, then
  // the members of the trees leaf by leaf in the order of their boxes'
  // distance from the point, as long as a member of the leaf may lie
  // nearer than bound, which offer may lower. Every member left out lies
  // at bound or farther.
  using Offer = Vexa::FunctionRef<void(DObject* member, uint32_t position)>;
  void OfferNearestFirst(const VPt& point, const double& bound, Offer offer, Candidates& work) const;

  size_t MemoryBytes() const;

 private:
  void Resolve(Candidates& out) const;
  DObject* MemberAt(uint32_t position) const;
  uint64_t WalkedVersions() const;

  // Members are held by their position; every Stride-th is kept.
  static constexpr uint32_t Stride = 4;

  PackedBoxTree plain_;                 // members that reach within the radius of their boxes
  PackedBoxTree doubled_;               // members that reach within twice the radius (halved distances)
  std::vector<uint32_t> everywhere_;    // members that no box bounds, by position
  std::vector<DObject*> landmarks_;     // the members at positions 0, Stride, 2 * Stride...
  uint32_t built_ = 0;                  // the members the index was built over
  std::vector<DObject*> appended_;      // members appended since, in order
  uint64_t epoch_ = 0;                  // the geometry epoch at the build
  std::vector<const DBlock*> walked_;   // other blocks whose members the reaches came from
  uint64_t walkedVersions_ = 0;         // the sum of their list versions at the build
};

#pragma once
// A drawing object that owns a list of member objects. A drawing's content
// is a tree of blocks: the bodies of blocks and symbols are blocks, and
// blocks nest. The block draws, searches and bounds its members, and its
// file and memory records hold the records of all of them.

#include <cfloat>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/function_ref.h"
#include "model/list.h"
#include "model/objects/d_object.h"

class Check;
class DisplayList;
class MemberIndex;
class ObjectDescriptor;
class Group;
class ObjectSupervisor;

// How FindNearest treats member blocks.
enum class Nesting {
  Members,  // a member block is a candidate itself, at its own Distance
  Recurse,  // the search goes into member blocks and returns their members
};

// Whether FindNearest considers frozen members.
enum class FrozenMembers { Skip, Include };

// One line of the object browser: the class title and the object.
struct ObjectListEntry {
  const char* title;
  DObject* object;
};
using ObjectList = std::vector<ObjectListEntry>;

class DBlock : public DObject {
 public:
  static constexpr int16_t ClassId = 66;

  explicit DBlock(Drawing* drawing = nullptr);
  // The DObject part and the drawing; RID 0; every member cloned (method
  // 1002 through the current supervisor).
  DBlock(const DBlock& other);
  ~DBlock() override;

  // Makes target what the copy constructor makes of block, in place: the
  // target keeps its own class, its owner and its place in any list.
  static void CopyConstructAt(DBlock& target, const DBlock& block);

  // Appends the object, taking it over from the block that held it (without
  // deleting it); the block owns it from then on.
  void Add(DObject* object);
  DObject* Add(std::unique_ptr<DObject> object);
  // The same, at the front.
  void AddFirst(DObject* object);
  // The same, right after position, at the front without one; at the end
  // when position is not a member.
  void InsertAfter(DObject* position, DObject* object);
  // The same, right before position; at the end when position is not a
  // member.
  void InsertBefore(DObject* position, DObject* object);
  // Removes a member and deletes it.
  void Remove(DObject* object);

  const Vexa::List<DObject>& Members() const { return members_; }
  DObject* First() const { return members_.Head(); }
  int32_t Count() const { return members_.Count(); }
  // Grows with every change of the member list.
  uint32_t ListVersion() const { return listVersion_; }
  // Grows with every change of the member list, and of a member's shape
  // that the block is told of.
  uint64_t ReachVersion() const { return uint64_t{listVersion_} + shapeVersion_; }
  // False when no member may place a block (MayPlaceBlocks): the walks
  // over a block's placements pass such a block by without visiting its
  // members. Once true it stays so while the block holds members.
  bool MayHoldPlacements() const { return mayHoldPlacements_; }
  // A member's shape changed in place (a transform, a new shape taken
  // over): the spatial index takes it as new. Changes it is not told of
  // are noticed through the geometry epoch (geometry_epoch.h).
  void MemberChanged(DObject* member);
  // The same, told to the block whose list holds the object; an object in
  // no block's list (a hatch's template, a clone) has none to tell.
  static void TellHolderOf(DObject& object);

  // Flag 0x10 when some member is frozen (the block's own groups do not
  // count).
  void UpdateFrozen() override;
  // The owner's drawing when the block is in a block, else its own.
  Drawing* GetDrawing() const override;
  void SetDrawing(Drawing* drawing) { drawing_ = drawing; }

  // The union of the members' boxes; an empty block gives the empty box
  // (minimum corner above the maximum corner).
  BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const override;
  // The smallest member distance; DBL_MAX for an empty block.
  double Distance(const VirtCoordSystem& cs, const VPt& point) const override;
  // Whether some member may lie within the radius, each by its own test:
  // a member's box is not enough where its distance is halved.
  bool MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double radius) const override;
  // The members' reaches together; the block notes itself as walked.
  ObjectReach ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) const override;

  // Draws the members in list order until the environment's budget is used
  // up: members outside the view's page are left out, marked members are
  // drawn in a drawing window's selection colour. Returns 1. The pass
  // (display_list.h) walks nested blocks and symbols on a stack of its own;
  // drawn into pixels without a budget it draws from display lists, which
  // set the same pixels.
  int Draw(DrawEnv& env) const override;
  // One member as the pass draws it.
  static void DrawMember(DrawEnv& env, const DObject& member);
  // The block's display list, made anew when the members changed; null
  // when there is no room for one.
  const DisplayList* CurrentDisplayList() const;
  // The list when it is current already, null when it would have to be
  // made: for the threads that draw bands of a pass at once, which change
  // no block.
  const DisplayList* MadeDisplayList() const;

  // The visible, live member nearest to point, or null; distance receives
  // its distance. Ties keep the earlier member. With a check, the check
  // measures; with a group filter only members of the group count (a block
  // by its first member). With Nesting::Recurse the result may be a member
  // of a nested block, never the nested block. With a radius, members
  // whose box under cs lies that far from the point or farther are not
  // measured: for a caller that takes only objects nearer than the radius
  // the answer is the same, and a search per mouse move stays cheap.
  // Large blocks answer from their spatial index (member_index.h): without
  // a check, or with one that only picks classes, it offers the members
  // nearest first and the search stops where none can be nearer; with
  // another check and a radius it yields the members that may lie within
  // the radius, in list order. A nested block far from the point is not
  // entered, so the check does not hear it begin and end.
  DObject* FindNearest(const VirtCoordSystem& cs, const VPt& point, double& distance, Check* check, Nesting nesting,
                       const Group* groupFilter, FrozenMembers frozen, double radius = DBL_MAX) const;

  // Calls visit, in list order, for every member whose box under cs may
  // meet the area: the members of a large block that its index finds
  // there, else all of them.
  void ForEachMayMeet(const VirtCoordSystem& cs, const BoundingBox& area, Vexa::FunctionRef<void(DObject&)> visit) const;
  // The spatial index of a large block for the members that meet an area
  // under cs, for a pass that draws part of the block; null when the index
  // cannot tell, or when it would have to be built and build is false.
  const MemberIndex* IndexForArea(const VirtCoordSystem& cs, const BoundingBox& area, bool build) const;
  // The index under the identity when it is current and settled already,
  // null when it would have to be built or settled first: for the threads
  // that draw bands of a pass at once, which change no block.
  const MemberIndex* SettledIndex() const;

  // The live, saved members of classes the application knows, by title.
  virtual void FillObjectList(ObjectList& list, const ObjectSupervisor& application) const;

  // The block body record: the member records and the RID; the block's own
  // common part is not written.
  void Write(DwgFile& file) const override;
  int Read(DwgFile& file) override;

  // The memory record: each member's class id and record, then -1.
  // A block in a block keeps every live member; a block copied as a whole
  // (the shown block of a copy) keeps what the user sees.
  enum class MemberChoice { Live, Visible };
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  // The memory record with the chosen members; the body of a symbol's block
  // keeps every live member, as the block has them.
  void StoreMembers(Vexa::MemoryWriter& out, MemberChoice which) const;
  int Restore(Vexa::MemoryReader& in) override;

  DBlock* AsBlock() override { return this; }
  const DBlock* AsBlock() const override { return this; }
  bool MayPlaceBlocks() const override { return true; }

  // Whether the member belongs to the group; a block by its first member,
  // an empty block always.
  static bool InGroup(const DObject& member, const Group* group);

  int16_t rid = 0;  // property 349: the record number that the zorbo reader gives blocks

 private:
  void CloneMembersOf(const DBlock& other);
  MemberChoice ChosenMembers() const { return Owner() ? MemberChoice::Live : MemberChoice::Visible; }
  static bool StoresMember(const DObject& member, MemberChoice which);
  int ReadMembers(DwgFile& file);
  int ReadMember(DwgFile& file, std::unique_ptr<DObject> member);

  // The member list changed: the index keeps pace with appends, inserts
  // and removals, and is dropped when the list is rebuilt.
  void NoteAppended(DObject* member);
  void NoteLeaving(const DObject* member);
  void NoteReordered();
  // The index, built or rebuilt as needed, when it can answer the search;
  // null when the members are to be walked.
  const MemberIndex* IndexFor(const VirtCoordSystem& cs, const VPt& point, double radius) const;
  const MemberIndex* CurrentIndex() const;

  Vexa::List<DObject> members_{Vexa::OwnsNodes};
  Drawing* drawing_ = nullptr;
  mutable std::unique_ptr<MemberIndex> index_;
  mutable std::unique_ptr<DisplayList> display_;
  uint32_t listVersion_ = 0;
  uint32_t shapeVersion_ = 0;
  bool mayHoldPlacements_ = false;
};

// The block's method table: clone (1002), move, rotate, mirror and scale
// into a clone (1101, 1117, 1118, 1119), transform in place (1104).
void AddDBlockMethods(ObjectDescriptor& descriptor);

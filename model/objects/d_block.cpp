#include "model/objects/d_block.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <typeinfo>

#include "model/catalog/method_ids.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "model/objects/block_walk.h"
#include "model/objects/check.h"
#include "model/objects/display_list.h"
#include "model/objects/geometry_epoch.h"
#include "model/objects/member_index.h"
#include "model/objects/nearest_search.h"

namespace {

// Whether the node is linked in the list. A node is in at most one member
// list, and a copied object carries its original's owner without being in
// that owner's list.
bool IsLinkedIn(const DObject* object, const Vexa::List<DObject>& list) {
  return object->Prev() != nullptr || list.Head() == object;
}

}  // namespace

DBlock::DBlock(Drawing* drawing) : drawing_(drawing) {}

DBlock::DBlock(const DBlock& other) : DObject(other), drawing_(other.drawing_) { CloneMembersOf(other); }

DBlock::~DBlock() {
  index_.reset();
  members_.Flush();
  // Indexes that reached into this block through symbols must not ask it
  // for its version any more.
  NoteGeometryChanged();
}

void DBlock::CopyConstructAt(DBlock& target, const DBlock& block) {
  if (&target == &block) return;
  target.members_.Flush();
  target.mayHoldPlacements_ = false;
  target.NoteReordered();
  target.Groups() = block.Groups();
  target.flags = block.flags;
  target.visibility = block.visibility;
  target.color = block.color;
  target.drawing_ = block.drawing_;
  target.rid = 0;
  target.CloneMembersOf(block);
}

void DBlock::CloneMembersOf(const DBlock& other) {
  ObjectSupervisor* supervisor = CurrentSupervisor();
  if (!supervisor) return;
  for (DObject* member = other.members_.Head(); member; member = member->Next()) {
    DObject* clone = nullptr;
    if (supervisor->CallMethod(method::Clone, member, &clone) < 0 || !clone) continue;
    clone->owner_ = nullptr;
    Add(clone);
  }
}

void DBlock::Add(DObject* object) {
  if (object->owner_ && IsLinkedIn(object, object->owner_->members_)) {
    object->owner_->NoteLeaving(object);
    object->owner_->members_.Remove(object, Vexa::RemoveKeep);
  }
  members_.Append(object);
  object->owner_ = this;
  NoteAppended(object);
  if (object->IsFrozen()) flags |= Frozen;
}

DObject* DBlock::Add(std::unique_ptr<DObject> object) {
  DObject* member = object.release();
  Add(member);
  return member;
}

void DBlock::AddFirst(DObject* object) { InsertAfter(nullptr, object); }

void DBlock::InsertAfter(DObject* position, DObject* object) {
  if (position == object) return;
  if (position && position->owner_ != this) return Add(object);
  if (object->owner_ && IsLinkedIn(object, object->owner_->members_)) {
    object->owner_->NoteLeaving(object);
    object->owner_->members_.Remove(object, Vexa::RemoveKeep);
  }
  const bool atEnd = position ? position == members_.Tail() : members_.Head() == nullptr;
  members_.InsertAfter(position, object);
  object->owner_ = this;
  // The display list follows appends only; the index any insert.
  if (!atEnd) display_.reset();
  NoteAppended(object);
  if (object->IsFrozen()) flags |= Frozen;
}

void DBlock::InsertBefore(DObject* position, DObject* object) {
  if (position == object) return;
  if (!position || position->owner_ != this) return Add(object);
  // The member before position, once object has left its list.
  DObject* before = position->Prev();
  if (before == object) before = object->Prev();
  InsertAfter(before, object);
}

void DBlock::Remove(DObject* object) {
  if (object->owner_ != this || !IsLinkedIn(object, members_)) return;
  const bool wasFrozen = object->IsFrozen();
  NoteLeaving(object);
  members_.Remove(object, Vexa::RemoveByOwnership);
  if (!members_.OwnsItsNodes()) object->owner_ = nullptr;
  if (!members_.Head()) mayHoldPlacements_ = false;
  // A member that was not frozen cannot have been what made the block
  // frozen; skipping the walk keeps removing many members linear.
  if (wasFrozen) UpdateFrozen();
}

void DBlock::NoteAppended(DObject* member) {
  const bool listed = display_ && display_->IsCurrent(*this);
  ++listVersion_;
  // Asked while the member is still at hand, so that no walk has to.
  if (!mayHoldPlacements_) mayHoldPlacements_ = member->MayPlaceBlocks();
  if (listed) {
    try {
      display_->Appended(*this, *member);
    } catch (const std::bad_alloc&) {
      display_.reset();  // made again when next drawn
    }
  }
  if (LiveSpatialIndexes() == 0) return;
  // A block that changes its owner changes what the symbols in it may
  // walk into (they never walk into a block that holds them).
  if (member->AsBlock()) NoteGeometryChanged();
  if (!index_) return;
  // Past so many extras the next search builds anew: a paste of many
  // objects stops adding to an index that will not serve.
  index_->Appended(member);
  if (index_->Overgrown()) index_.reset();
}

void DBlock::NoteLeaving(const DObject* member) {
  const bool listed = display_ && display_->IsCurrent(*this);
  ++listVersion_;
  if (listed && !display_->Left(*this, *member)) display_.reset();
  if (LiveSpatialIndexes() == 0) return;
  if (member->AsBlock()) NoteGeometryChanged();
  if (index_ && !index_->Left(member)) index_.reset();
}

void DBlock::MemberChanged(DObject* member) {
  // Indexes that reached into this block through it are built again.
  ++shapeVersion_;
  if (LiveSpatialIndexes() == 0 || !index_ || member->Owner() != this) return;
  index_->Changed(member);
  if (index_->Overgrown()) index_.reset();
}

void DBlock::TellHolderOf(DObject& object) {
  if (DBlock* holder = object.owner_; holder && IsLinkedIn(&object, holder->members_)) holder->MemberChanged(&object);
}

void DBlock::NoteReordered() {
  ++listVersion_;
  index_.reset();
}

const MemberIndex* DBlock::CurrentIndex() const {
  if (index_ && index_->IsCurrent()) index_->Settle();
  if (!index_ || !index_->IsCurrent() || index_->Overgrown()) {
    index_.reset();
    try {
      // The display list, when current, holds the members in order.
      const DisplayList* list = display_ && display_->IsCurrent(*this) ? display_.get() : nullptr;
      index_ = std::make_unique<MemberIndex>(*this, list);
    } catch (const std::bad_alloc&) {
      return nullptr;  // the walk needs no memory
    }
  }
  return index_.get();
}

const MemberIndex* DBlock::IndexFor(const VirtCoordSystem& cs, const VPt& point, double radius) const {
  if (Count() < MemberIndex::SmallestIndexedBlock || !MemberIndex::Answers(cs, point, radius)) return nullptr;
  return CurrentIndex();
}

void DBlock::UpdateFrozen() {
  flags &= static_cast<uint16_t>(~Frozen);
  for (const DObject* member = members_.Head(); member; member = member->Next()) {
    if (member->IsFrozen()) {
      flags |= Frozen;
      return;
    }
  }
}

Drawing* DBlock::GetDrawing() const { return Owner() ? Owner()->GetDrawing() : drawing_; }

BoundingBox DBlock::GetBoundingRect(const VirtCoordSystem& cs) const {
  BoundingBox box(VPt(DBL_MAX, DBL_MAX), VPt(-DBL_MAX, -DBL_MAX));
  WalkPlaced(*this, cs, [&box](const DObject& object, const VirtCoordSystem& system) {
    box |= object.GetBoundingRect(system);
    return true;
  });
  return box;
}

double DBlock::Distance(const VirtCoordSystem& cs, const VPt& point) const {
  double nearest = DBL_MAX;
  WalkPlaced(*this, cs, [&](const DObject& object, const VirtCoordSystem& system) {
    const double d = object.Distance(system, point);
    if (d < nearest) nearest = d;
    return true;
  });
  return nearest;
}

bool DBlock::InGroup(const DObject& member, const Group* group) {
  if (const DBlock* block = member.AsBlock()) {
    const DObject* first = block->First();
    return !first || first->Groups().Contains(group);
  }
  return member.Groups().Contains(group);
}

bool DBlock::MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double radius) const {
  // Stops at the first member that may.
  return !WalkPlaced(*this, cs, [&](const DObject& object, const VirtCoordSystem& system) {
    return !object.MayLieWithin(system, point, radius);
  });
}

ObjectReach DBlock::ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) const {
  return ReachOfPlaced(*this, cs, walked);
}

namespace {

#ifndef NDEBUG
// Debug builds check that the index left out no member whose box meets
// the area, and stop the program when it did (see nearest_search.h). A
// member that is not live (a modifier's clone following the cursor) is no
// answer, and may change before its block hears of it.
void ExpectNoneLeftMeets(const Vexa::List<DObject>& members, const std::vector<DObject*>& candidates,
                         const VirtCoordSystem& cs, const BoundingBox& area) {
  auto next = candidates.begin();
  for (const DObject* member = members.Head(); member; member = member->Next()) {
    if (next != candidates.end() && *next == member) {
      ++next;
      continue;
    }
    if (member->IsLive() && member->GetBoundingRect(cs).Meets(area)) {
      std::fprintf(stderr, "The spatial index of a block left out %p, whose box meets the area\n",
                   static_cast<const void*>(member));
      std::abort();
    }
  }
}
#endif

}  // namespace

DObject* DBlock::FindNearest(const VirtCoordSystem& cs, const VPt& point, double& distance, Check* check,
                             Nesting nesting, const Group* groupFilter, FrozenMembers frozen, double radius) const {
  const NearestSearch search{cs, point, check, nesting, groupFilter, frozen, radius};
  DObject* found = nullptr;
  if (MeasuresOnly(check)) {
    const MemberIndex* index = IndexFor(cs, point, radius < DBL_MAX ? radius : 0.0);
    if (!index) return search.Among(members_, distance);
    found = search.NearestFirst(*index, distance);
  } else {
    const MemberIndex* index = radius < DBL_MAX ? IndexFor(cs, point, radius) : nullptr;
    if (!index) return search.Among(members_, distance);
    MemberIndex::Candidates candidates;
    index->Collect(point, radius, candidates);
    found = search.Among(candidates.Members(), distance);
  }
  search.ExpectSameAsWalk(members_, found, distance);
  return found;
}

void DBlock::ForEachMayMeet(const VirtCoordSystem& cs, const BoundingBox& area,
                            Vexa::FunctionRef<void(DObject&)> visit) const {
  if (const MemberIndex* index = IndexForArea(cs, area, true)) {
    MemberIndex::Candidates candidates;
    index->CollectMeeting(area, candidates);
#ifndef NDEBUG
    ExpectNoneLeftMeets(members_, candidates.Members(), cs, area);
#endif
    for (DObject* member : candidates.Members()) visit(*member);
    return;
  }
  for (DObject* member = members_.Head(); member; member = member->Next()) visit(*member);
}

const MemberIndex* DBlock::IndexForArea(const VirtCoordSystem& cs, const BoundingBox& area, bool build) const {
  if (Count() < MemberIndex::SmallestIndexedBlock || !MemberIndex::Answers(cs, area)) return nullptr;
  if (!build && (!index_ || !index_->IsCurrent() || index_->Overgrown())) return nullptr;
  return CurrentIndex();
}

const MemberIndex* DBlock::SettledIndex() const {
  if (Count() < MemberIndex::SmallestIndexedBlock || !index_ || !index_->IsCurrent() || !index_->IsSettled() ||
      index_->Overgrown())
    return nullptr;
  return index_.get();
}

void DBlock::FillObjectList(ObjectList& list, const ObjectSupervisor& application) const {
  list.clear();
  for (DObject* member = members_.Head(); member; member = member->Next()) {
    if (!member->IsLive() || (member->flags & NotSaved)) continue;
    if (const ObjectDescriptor* descriptor = application.Descriptors().Find(typeid(*member)))
      list.push_back({descriptor->GetTitle(), member});
  }
}

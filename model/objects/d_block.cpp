#include "model/objects/d_block.h"

#include <cfloat>
#include <typeinfo>

#include "model/catalog/method_ids.h"
#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/groups/group.h"
#include "model/objects/check.h"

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

DBlock::~DBlock() { members_.Flush(); }

void DBlock::CopyConstructAt(DBlock& target, const DBlock& block) {
  if (&target == &block) return;
  target.members_.Flush();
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
  if (object->owner_ && IsLinkedIn(object, object->owner_->members_))
    object->owner_->members_.Remove(object, Vexa::RemoveKeep);
  members_.Append(object);
  object->owner_ = this;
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
  if (object->owner_ && IsLinkedIn(object, object->owner_->members_))
    object->owner_->members_.Remove(object, Vexa::RemoveKeep);
  members_.InsertAfter(position, object);
  object->owner_ = this;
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
  members_.Remove(object, Vexa::RemoveByOwnership);
  if (!members_.OwnsItsNodes()) object->owner_ = nullptr;
  // A member that was not frozen cannot have been what made the block
  // frozen; skipping the walk keeps removing many members linear.
  if (wasFrozen) UpdateFrozen();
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
  for (const DObject* member = members_.Head(); member; member = member->Next()) box |= member->GetBoundingRect(cs);
  return box;
}

double DBlock::Distance(const VirtCoordSystem& cs, const VPt& point) const {
  double nearest = DBL_MAX;
  for (const DObject* member = members_.Head(); member; member = member->Next()) {
    double d = member->Distance(cs, point);
    if (d < nearest) nearest = d;
  }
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
  for (const DObject* member = members_.Head(); member; member = member->Next())
    if (member->MayLieWithin(cs, point, radius)) return true;
  return false;
}

DObject* DBlock::FindNearest(const VirtCoordSystem& cs, const VPt& point, double& distance, Check* check,
                             Nesting nesting, const Group* groupFilter, FrozenMembers frozen, double radius) const {
  const bool limited = radius < DBL_MAX;
  distance = DBL_MAX;
  DObject* best = nullptr;
  void* context = check ? check->Begin() : nullptr;
  for (DObject* member = members_.Head(); member; member = member->Next()) {
    if (!member->IsVisible()) continue;
    if (member->IsFrozen() && frozen == FrozenMembers::Skip) continue;
    DObject* candidate = nullptr;
    double d = DBL_MAX;
    if (const DBlock* block = member->AsBlock(); block && nesting == Nesting::Recurse) {
      candidate = block->FindNearest(cs, point, d, check, nesting, groupFilter, frozen, radius);
    } else {
      if (groupFilter && !InGroup(*member, groupFilter)) continue;
      if (limited && !member->MayLieWithin(cs, point, radius)) continue;
      if (check) {
        d = check->Distance(*member, point, cs, context);
        if (d < distance) check->Accept(context);
      } else {
        d = member->Distance(cs, point);
      }
      candidate = member;
    }
    if (candidate && d < distance) {
      distance = d;
      best = candidate;
    }
  }
  if (check) check->End(context);
  return best;
}

void DBlock::FillObjectList(ObjectList& list, const ObjectSupervisor& application) const {
  list.clear();
  for (DObject* member = members_.Head(); member; member = member->Next()) {
    if (!member->IsLive() || (member->flags & NotSaved)) continue;
    if (const ObjectDescriptor* descriptor = application.Descriptors().Find(typeid(*member)))
      list.push_back({descriptor->GetTitle(), member});
  }
}

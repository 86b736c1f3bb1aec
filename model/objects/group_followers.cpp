/*
 * Walks every group follower of a drawing and uses that walk for three jobs: letting followers go
 * of a group or of one of its values, telling the blocks of followers whose reach can change, and
 * finding a follower left with a value that none of its groups holds. VisitFollower and
 * VisitMembers recurse depth first and carry the block-list member, so that a held object's change
 * is told to its holder's block. ReleaseGroup relies on members being visited before their block
 * to keep frozen states current. DropGroupValue hands the letting go to the drawing and removes
 * the value only afterwards.
 */
#include "model/objects/group_followers.h"

#include "model/blocks/x_block.h"
#include "model/blocks/x_block_list.h"
#include "model/document/drawing.h"
#include "model/groups/group.h"
#include "model/objects/d_block.h"

namespace {

// Showing, colour and freezing. MovesFollowers treats every other id as one that can move a
// follower, so any id not listed here counts as moving.
constexpr int16_t kColorProperty = 10;
constexpr int16_t kVisibleProperty = 11;
constexpr int16_t kFrozenProperty = 12;

using Visit = Vexa::FunctionRef<void(DObject&)>;
using MemberVisit = Vexa::FunctionRef<void(DObject& follower, DObject* member)>;

// Declared ahead because VisitMembers and VisitFollower call each other for nested blocks.
void VisitFollower(DObject& object, DObject* member, MemberVisit visit);

void VisitMembers(DBlock& block, MemberVisit visit) {
  // Each member of this block becomes the member for itself and for everything held under it, so
  // the innermost block's list is the one told.
  for (DObject* member = block.First(); member; member = member->Next()) VisitFollower(*member, member, visit);
}

// member: the object of a block's list that is the follower or holds it.
void VisitFollower(DObject& object, DObject* member, MemberVisit visit) {
  if (DBlock* block = object.AsBlock()) VisitMembers(*block, visit);
  // Held objects keep the member passed in, so a change to them is told to their holder's block.
  object.VisitHeldObjects([member, visit](DObject& held) { VisitFollower(held, member, visit); });
  visit(object, member);
}

// A member's shape follows what it holds (a dimension's text, a hatch's
// template): its block hears of it whether the member or a held object moved.
void TellMember(DObject* member) {
  // A null member means the follower lies outside every block list, so there is nothing to tell.
  if (member) DBlock::TellHolderOf(*member);
}

}  // namespace

void ForEachGroupFollower(Drawing& drawing, Visit visit) {
  ForEachGroupFollowerIn(drawing, [visit](DObject& follower, DObject*) { visit(follower); });
}

void ForEachGroupFollowerIn(Drawing& drawing, MemberVisit visit) {
  // Parts of a drawing being destroyed may be gone already.
  if (drawing.IsClosing()) return;
  // Top-level blocks get a null member, so a change to one of them is told to no block.
  for (const XBlockList* list = drawing.masterList.Lists().Head(); list; list = list->Next())
    for (const auto& block : list->GetBlocks()) VisitFollower(*block, nullptr, visit);
  drawing.VisitOutsideFollowers([visit](DObject& object) { VisitFollower(object, nullptr, visit); });
}

bool MovesFollowers(int16_t propertyId) {
  return propertyId != kFrozenProperty && propertyId != kVisibleProperty && propertyId != kColorProperty;
}

bool UnfollowGroupValue(DObject& object, const void* value, DObject* member) {
  bool unfollowed = false, moved = false;
  object.VisitGroupValues([&](int16_t propertyId, GrpValueRef ref) {
    // Only values that follow rather than own, and that point at this very value by address, are
    // let go.
    if (ref.IsOwn() || ref.EffectiveValue() != value) return;
    ref.MakeOwn();
    unfollowed = true;
    moved = moved || MovesFollowers(propertyId);
  });
  // The member is told once per object, after all of its values are its own.
  if (moved) TellMember(member);
  return unfollowed;
}

void ReleaseGroup(Drawing& drawing, const Group* group) {
  // Blocks take their frozen state from their members, visited before
  // them: a block looks at its members again only once some member's
  // state changed, so a release that freezes nothing walks the drawing once.
  bool frozenChanged = false;
  ForEachGroupFollowerIn(drawing, [group, &frozenChanged](DObject& object, DObject* member) {
    ArrayPGroup& groups = object.Groups();
    int index = groups.IndexOf(group);
    if (index < 0) {
      // Members come before their block, so when some earlier follower's frozen state changed, a
      // block outside the group must look at its members again.
      if (frozenChanged && object.AsBlock()) object.UpdateFrozen();
      return;
    }
    bool moved = false;
    object.VisitGroupValues([group, &moved](int16_t propertyId, GrpValueRef ref) {
      // The value is matched against the group's value of the same property, so a value that
      // follows another group is kept.
      if (ref.IsOwn() || ref.EffectiveValue() != group->GetProperty(propertyId)) return;
      ref.MakeOwn();
      moved = moved || MovesFollowers(propertyId);
    });
    if (moved) TellMember(member);
    // Removes every listing of the group, in case the object lists it more than once.
    for (; index >= 0; index = groups.IndexOf(group)) groups.RemoveAt(index);
    const bool wasFrozen = object.IsFrozen();
    object.UpdateFrozen();
    // Sticky: once any frozen state has changed, every later block refreshes its own.
    frozenChanged = frozenChanged || object.IsFrozen() != wasFrozen;
  });
}

bool TellFollowersOfGroupValue(Drawing& drawing, int16_t propertyId, const void* value) {
  // A null value, or one for showing, colour or freezing, tells nobody.
  if (!value || !MovesFollowers(propertyId)) return false;
  bool any = false;
  ForEachGroupFollowerIn(drawing, [&](DObject& object, DObject* member) {
    if (object.Groups().Count() == 0) return;
    bool follows = false;
    object.VisitGroupValues([&](int16_t id, GrpValueRef ref) {
      // An object counts once however many of its values match, so its member is told only once.
      follows = follows || (id == propertyId && !ref.IsOwn() && ref.EffectiveValue() == value);
    });
    if (!follows) return;
    any = true;
    TellMember(member);
  });
  return any;
}

bool DropGroupValue(Drawing& drawing, Group& group, int16_t propertyId, bool* followed) {
  const void* value = group.GetProperty(propertyId);
  if (!value) return false;
  // The drawing lets go while the group still holds the value, so followers can still be found by
  // its address.
  const bool letGo = drawing.ReleaseGroupValue(value);
  if (followed) *followed = letGo;
  group.RemoveProperty(propertyId);
  // Only the frozen value affects frozen states, so only then are they taken anew.
  if (propertyId == kFrozenProperty) drawing.UpdateFrozen();
  return true;
}

const DObject* FindStrayFollower(Drawing& drawing) {
  const DObject* stray = nullptr;
  ForEachGroupFollower(drawing, [&stray](DObject& object) {
    // The walk cannot stop early, so once a stray is found every later visit does nothing.
    if (stray) return;
    object.VisitGroupValues([&](int16_t propertyId, GrpValueRef ref) {
      // A followed value is stray when no group the object lists holds it for that property.
      if (!ref.IsOwn() && FindGroupOfValue(object, propertyId, ref.EffectiveValue()) < 0) stray = &object;
    });
  });
  return stray;
}

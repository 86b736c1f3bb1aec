#pragma once
// Everything of a drawing that can follow a group's value, reached by one
// walk, so that a value or a whole group is let go of by every follower
// when it goes: whether a reader drops it, the groups window clears it or
// the user deletes the group. No follower may keep pointing at a value its
// groups no longer hold: it would show and save what the user no longer
// sees in the groups. Its memory is safe all the same, since a dropped
// value stays with its group and a deleted group with the drawing until
// the drawing closes (group.h, group_list.h); the walk is for what the
// user sees, not for the memory.
//
// The followers are the members of every block of every library at any
// depth (objects deleted and kept for undo among them), the objects held
// inside objects (a hatch's template, a dimension's text), and what the
// document keeps outside its blocks (Drawing::VisitOutsideFollowers: the
// hatch defaults' line and symbol, the default object).

#include <cstdint>

#include "model/function_ref.h"

class DObject;
class Drawing;
class Group;

// Visits every follower once; members before the block that holds them and
// held objects before their holder, so that a block's frozen state can be
// taken from members already brought up to date. Nothing for a drawing
// that is closing (Drawing::IsClosing): parts of it may be gone.
void ForEachGroupFollower(Drawing& drawing, Vexa::FunctionRef<void(DObject&)> visit);
// The same walk, each follower with the member of a block's list that it
// is or that holds it (null for what the document keeps outside its
// blocks): a held object's change of shape is its holder's.
void ForEachGroupFollowerIn(Drawing& drawing, Vexa::FunctionRef<void(DObject& follower, DObject* member)> visit);

// Whether a follower's value of the property can change where it lies
// (its reach, object_reach.h): its line width and line type can; showing,
// colour and freezing change what is drawn and picked, not where.
bool MovesFollowers(int16_t propertyId);

// The object's values that follow value become its own again; the block
// of member (the object or its holder, as ForEachGroupFollowerIn gives
// it) hears of it when that can move the object (DBlock::MemberChanged).
// Whether any did.
bool UnfollowGroupValue(DObject& object, const void* value, DObject* member);

// The group's value of the property changed in place, or members began to
// follow it: the blocks of every follower (or of the member holding it)
// hear of those it can move. Whether any follower was told; nothing for
// showing, freezing and colour.
bool TellFollowersOfGroupValue(Drawing& drawing, int16_t propertyId, const void* value);

// Every follower leaves the group: the values that followed any value of
// it become the objects' own again, their blocks hear of those that can
// move them, and frozen states are taken anew.
void ReleaseGroup(Drawing& drawing, const Group* group);

// The group drops its value of the property after every follower has let
// go of it (Group::RemoveProperty keeps it until the group goes); frozen
// states are taken anew when the value was the frozen one. False when the
// group had no such value. followed, when given, tells whether some
// follower let go of it: only then did the drawing's objects change.
bool DropGroupValue(Drawing& drawing, Group& group, int16_t propertyId, bool* followed = nullptr);

// The first follower with a value that none of the groups it lists holds,
// or null.
const DObject* FindStrayFollower(Drawing& drawing);

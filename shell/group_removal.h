#pragma once
// Deleting a group of a drawing, or dropping one of its values. Objects,
// defaults and windows point at their groups and at the groups' values, so
// everything that may hold the group or the value lets go of it as it
// goes: the groups windows' cell editors on the value are closed (through
// the hook the groups windows install), the commands running in the
// drawing's views are quit (their clones follow groups), their property
// pop-ups closed, every follower of the drawing (group_followers.h) makes
// the value its own again; a deleted group also leaves every follower's
// groups, a view showing it as its page shows the whole drawing again, and
// the views' page navigators hear of it through the hook. The group and
// the value stay in memory until the drawing closes (group_list.h,
// group.h), so a holder missed here reads nothing freed.

#include <cstdint>

class Group;
class VexaDoc;
class VexaView;

// Told, for each view of the drawing, that the group is going away; the
// page navigator installs it. Null: nobody listens.
using GroupRemovedHook = void (*)(VexaView& view, Group* group);
void SetGroupRemovedHook(GroupRemovedHook hook);
GroupRemovedHook GetGroupRemovedHook();

// Closes every groups window's cell editor on the document that edits the
// group's value of the property, the groups windows install it; an editor
// that is closing already is left alone. Null: none is open.
using GroupValueEditorsCloser = void (*)(VexaDoc& document, const Group& group, int16_t propertyId);
void SetGroupValueEditorsCloser(GroupValueEditorsCloser closer);

// Takes the group (one of the document's) out of the drawing as above,
// marks the document modified and repaints its views.
void DeleteDocumentGroup(VexaDoc& document, Group* group);

// Drops the group's value of the property as above; the one road for
// every value that goes while the drawing is open, a value cleared by the
// user or one a cancelled cell editor made. When followers let go of it,
// the blocks of those it moves hear of it, the document is marked modified
// and its views repainted; a value nobody followed leaves the drawing as
// it was. A closing drawing only drops it. False when the group has none
// (also when an editor closed here dropped it first).
bool DropDocumentGroupValue(VexaDoc& document, Group& group, int16_t propertyId);

// The user cleared the value: dropped as above, the document marked
// modified and its views repainted; false when the group had none.
bool ClearDocumentGroupValue(VexaDoc& document, Group& group, int16_t propertyId);

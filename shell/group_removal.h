#pragma once
// Deleting a group of a drawing, or clearing one of its values. Objects,
// defaults and windows point at their groups and at the groups' values, so
// everything that may hold the group or the value lets go of it before it
// is freed: the commands running in the drawing's views are quit (their
// clones follow groups), their property pop-ups closed, every follower of
// the drawing (group_followers.h) makes the value its own again; a deleted
// group also leaves every follower's groups, a view showing it as its page
// shows the whole drawing again, and the views' page navigators hear of it
// through the hook.

#include <cstdint>

class Group;
class VexaDoc;
class VexaView;

// Told, for each view of the drawing, that the group is going away; the
// page navigator installs it. Null: nobody listens.
using GroupRemovedHook = void (*)(VexaView& view, Group* group);
void SetGroupRemovedHook(GroupRemovedHook hook);
GroupRemovedHook GetGroupRemovedHook();

// Takes the group (one of the document's) out of the drawing as above,
// frees it, marks the document modified and repaints its views.
void DeleteDocumentGroup(VexaDoc& document, Group* group);

// Drops the group's value of the property as above, marks the document
// modified and repaints its views; false when the group had none.
bool ClearDocumentGroupValue(VexaDoc& document, Group& group, int16_t propertyId);

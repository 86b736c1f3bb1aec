#pragma once
// Deleting a group of a drawing. Objects, defaults and windows point at
// their groups and at the groups' values, so everything that may hold the
// group lets go of it before it is freed: the commands running in the
// drawing's views are quit, their property pop-ups closed, a view showing
// the group as its page shows the whole drawing again, every object of
// every block (the default object and the hatch templates too) leaves the
// group, and the views' page navigators hear of it through the hook.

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

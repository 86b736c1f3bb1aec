#pragma once
// What the page navigator's "Copy page" and "Reference page" do to the
// objects of the shown block: the objects of the current page either get
// copies on the new page or join it themselves.

class DBlock;
class DObject;
class DrawingView;
class Group;

// Whether the member of the shown block is on the page: with no page every
// object is; a block is by its first member (an empty block always).
bool OnPage(const DObject& object, const Group* page);

// Clones (method 1002 through the view) every visible object of the shown
// block that is on the current page, in order, and appends the clones to
// the shown block. A clone leaves its ordinary groups (the values that
// followed them become its own), keeps the system groups and joins the new
// page; members of blocks, at every depth, alike. Returns the count copied.
int CopyPageObjects(DrawingView& view, DBlock& shown, const Group* current, Group* page);

// The visible objects of the shown block on the current page, and every
// member of those that are blocks, join the new page as well.
int SharePageObjects(DBlock& shown, const Group* current, Group* page);

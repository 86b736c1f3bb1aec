#pragma once
// What an edit of a drawing owes the other windows on it: every one of
// them renders its picture again, and an object leaving the drawing (with
// the members of a block) leaves every window's selection first, so that
// no selection keeps a pointer to an object that is gone.

#include <vector>

class ConstructingWindow;
class DObject;

// This window and every other view of its drawing render again.
void RenderAgainEverywhere(ConstructingWindow& window);
// Unmarks the object and, for a block, its members in every view of the
// window's drawing (in this window too).
void UnmarkEverywhere(ConstructingWindow& window, DObject& object);
// The same for each of the objects.
void UnmarkEverywhere(ConstructingWindow& window, const std::vector<DObject*>& objects);

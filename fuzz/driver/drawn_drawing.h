#pragma once
// What a reader built, used as the program uses it next: every block of the
// drawing drawn, as its windows and the exports draw them, into a small
// picture in memory; and every group value the drawing's objects follow
// held by one of their groups. A drawing that fails either is a finding:
// the reader left it pointing at something that is gone.

class Drawing;

namespace fuzz {

// Draws every block of every library of the drawing into a memory picture.
void DrawEveryBlock(Drawing& drawing);

// Searches every block as the snaps, the picking window and the rubber
// band do, about its extent's corners and middle and around some of its
// members' boxes. Debug builds stop the program when a block's spatial
// index answers otherwise than the walk over its members: a change the
// block was not told of.
void SearchEveryBlock(Drawing& drawing);

// Draws every block and stops with a finding when an object follows a
// group value that none of its groups holds.
void DrawAndCheck(Drawing& drawing);

}  // namespace fuzz

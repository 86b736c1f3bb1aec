#pragma once
// Walking the reference points of one block. A symbol is held at a
// reference point of its block, and Tab moves the handle to the next one;
// nodes are reference points too. Only the block's own live members are
// walked: reference points inside member blocks belong to those blocks, and
// deleted ones stay in the block only for undo.

#include "model/vpt.h"

class DBlock;
class DRefPoint;

struct RefPointCursor {
  VPt point;                           // the current reference point's point
  const DRefPoint* current = nullptr;  // null before the first
};

// Starts again at the block's head: true with the cursor on the first
// reference point, or false with no current one when the block has none.
bool FindFirstRefPoint(const DBlock& block, RefPointCursor& cursor);
// Moves the cursor to the next reference point after its current one (the
// first when it has none). False, with the cursor unchanged, at the end.
bool FindNextRefPoint(const DBlock& block, RefPointCursor& cursor);

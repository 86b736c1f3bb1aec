#pragma once
// What the block choosers need of a drawing's block libraries: which
// blocks are offered, whether a block is still used, and removing one.

#include <vector>

class Drawing;
class XBlock;
namespace Info {
struct SrafInfo;
}

// The blocks of every library of the drawing, in order, except the block
// being edited and the drawing's own unnamed sheet.
std::vector<XBlock*> ChooserBlocks(Drawing& drawing, const XBlock* edited);

// Whether a live object of any block of any library uses the block
// (method 1181), looking into plain blocks nested in them as well; the
// members of a deleted block do not count.
bool BlockInUse(Drawing& drawing, const XBlock* block);

enum class BlockRemoval {
  Removed,
  Busy,  // used by an object, the hatch defaults or another window
};

// Removes a block nothing uses any more: the deleted objects kept for undo
// that use it (themselves or through members at any depth) are destroyed,
// so that the undo cannot bring them back without it; every other object
// lets go of it (method 1182 with no new block); it leaves its library,
// and a library left empty leaves the drawing. shownElsewhere: a window
// shows the block.
BlockRemoval RemoveBlock(Drawing& drawing, XBlock* block, const Info::SrafInfo* hatchDefaults, bool shownElsewhere);

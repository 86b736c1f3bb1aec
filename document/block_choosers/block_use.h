#pragma once
// What the block choosers need of a drawing's block libraries: which
// blocks are offered, whether a block is still used, and removing one.

#include <vector>

class DObject;
class Drawing;
class XBlock;
namespace Info {
struct SrafInfo;
}

// The blocks of every library of the drawing, in order, except the block
// being edited and the drawing's own unnamed sheet.
std::vector<XBlock*> ChooserBlocks(Drawing& drawing, const XBlock* edited);

// Whether an object of any block of any library uses the block (method
// 1181), looking into plain blocks nested in them as well: a live one, or
// one a command is building (neither live nor deleted). The members of a
// deleted block do not count.
bool BlockInUse(Drawing& drawing, const XBlock* block);

// Whether something outside the drawing's blocks holds the block: a window
// showing it, what a running command holds, an open pop-up's symbol row.
// The drawing windows install it; null: nothing does.
using BlockHolders = bool (*)(Drawing& drawing, const XBlock* block);
void SetBlockHolders(BlockHolders holders);

// Whether the object (a symbol, a hatch with a template symbol) or a member
// of it at any depth places the block, whatever their flags.
bool PlacesBlock(DObject& object, const XBlock* block);

enum class BlockRemoval {
  Removed,
  Busy,  // used by an object, held by a window, a command or a pop-up, or the hatch defaults'
};

// Removes a block nothing uses or holds any more: what the undo could bring
// back that places it is taken out (deleted symbols and hatches that place
// it, also inside deleted blocks at any depth, whose other members stay to
// come back with the undo); every other object lets go of it (method 1182
// with no new block); it leaves its library, and a library left empty
// leaves the drawing. heldElsewhere: the chooser's opener holds the block.
// The block is kept, detached, until the drawing closes (master_list.h).
BlockRemoval RemoveBlock(Drawing& drawing, XBlock* block, const Info::SrafInfo* hatchDefaults, bool heldElsewhere);

#pragma once
// What holds a block of a drawing outside the drawing's blocks, as the
// block choosers' removal asks (SetBlockHolders): a drawing window that
// shows it, an object a running command holds outside the blocks that
// places it, and the rows of an open property pop-up that hold it: a symbol
// row that names it, a hatch's fill-type row whose template symbol places it.

class Drawing;
class XBlock;

bool BlockHeldByWindows(Drawing& drawing, const XBlock* block);

#pragma once
// A block taken from a file the user picks: one block of a native drawing
// (chosen in a list when it has several), or a whole file of another
// format as one block.

namespace owl {
class TDocManager;
class TDocTemplate;
class TWindow;
}  // namespace owl
class Drawing;
class XBlock;

// Whether the template is offered in file dialogs.
bool IsTemplateListed(const owl::TDocTemplate& tpl);

// Set while the path dialog of the block chooser runs: the dialog starts
// in the blocks folder.
bool PathDialogStartsInBlocksDir();

// The block loaded into the drawing's libraries, or null (cancelled, a
// file that is no drawing, a drawing without offered blocks). parent owns
// the list of a drawing's blocks.
XBlock* SelectBlockFromFile(owl::TDocManager& manager, Drawing& drawing, owl::TWindow* parent);

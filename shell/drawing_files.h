#pragma once
// Opening drawings by name from outside the file dialog: the command line,
// dropped files, DDE and the companion page. Every road makes the name an
// absolute canonical path first, so one file is never open twice.

#include <string>

#include "model/setup.h"

namespace owl {
class TDocManager;
class TDocument;
}  // namespace owl

class VexaDoc;

// The absolute, canonical form of path (symbolic links and "." resolved as
// far as the file exists, names that exist in another letter case taken as
// they are on disk); path itself when empty. Both are program text.
std::string CanonicalPath(const std::string& path);

// Opens the drawing at path with the template matching its name. An open
// drawing of that path shows message 32512 and nothing opens; null then,
// and when no template matches or the file cannot be read.
owl::TDocument* OpenDrawingFile(owl::TDocManager& manager, const char* path);

// The path of a DDE command "[open("path")...]", empty for any other
// command (case-sensitive, a path between the two quotes required).
std::string PathOfOpenCommand(const std::string& command);

// The sheet size of the drawing's main block; the settings' paper size
// when the drawing has none.
Vexa::PaperSize PaperOfDrawing(VexaDoc* drawing);

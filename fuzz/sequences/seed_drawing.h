#pragma once
// The drawing a sequence starts from, written once as a native drawing
// file: groups with values that lines, a symbol, a hatch's template line,
// a dimension's text and the document's defaults follow; a page; own
// blocks with reference points, placed by symbols and by a hatch's pattern,
// and one that nothing places yet. Everything a step may take away is
// there from the first step on.

#include <string>

namespace sequences {

// Writes the drawing to path; false when it could not be written.
bool WriteSeedDrawing(const std::string& path);

}  // namespace sequences

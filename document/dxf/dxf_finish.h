#pragma once
// The finishing step of reading a DXF file, run however reading ends:
// symbols nested too deep or expanding too far are taken out, every symbol
// takes the base point of its block, named blocks get their extents, and
// the main block its paper.

#include <optional>

#include "model/bounding_box.h"

class Drawing;
class XBlock;

// Nesting of symbols kept: a symbol whose block nests deeper, or places
// more objects in all than MaxExpansion, is taken out.
inline constexpr int MaxSymbolNesting = 16;
inline constexpr double MaxExpansion = 2e6;

// Finite, and wider and higher than nothing.
bool IsUsableBox(const BoundingBox& box);

// header: the drawing's limits from the file, when usable. The main block
// takes them, widened to hold content that lies partly outside; without
// them, or when the content lies wholly beside them, the box of its content.
void FinishDxfDrawing(Drawing& drawing, XBlock& main, const std::optional<BoundingBox>& header);

#pragma once
// The finishing step of reading a DXF file, run however reading ends:
// what nests too deep is taken out (placement_bounds.h), every symbol takes
// the base point of its block, named blocks get their extents, the main
// block its paper, and then what its paint would cost too much is taken
// out.

#include <optional>

#include "model/blocks/placement_bounds.h"
#include "model/bounding_box.h"

class Drawing;
class XBlock;

// Finite, and wider and higher than nothing.
bool IsUsableBox(const BoundingBox& box);

// header: the drawing's limits from the file, when usable. The main block
// takes them, widened to hold content that lies partly outside; without
// them, or when the content lies wholly beside them, the box of its content.
// Answers what was left out.
PlacementsLeftOut FinishDxfDrawing(Drawing& drawing, XBlock& main, const std::optional<BoundingBox>& header);

#pragma once
// Hatches in SVG: the contour as one even-odd path through its parts'
// start points (inner loops are islands, as on the screen), filled solid,
// or clipping the pattern of lines or symbols laid out about the hatch's
// origin.

class DSraf;

namespace svg {

class ExportContext;

void WriteHatch(ExportContext& ctx, const DSraf& hatch);

}  // namespace svg

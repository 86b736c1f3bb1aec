#pragma once
// Ellipses and arcs as paths of short segments on the pixel grid.

#include <vector>

#include "platform/win/windef.h"

namespace gdi {

// The closed outline of the ellipse that fits the pixels of box, right and
// bottom edge left out; the last point is not repeated.
std::vector<POINT> EllipsePath(const RECT& box);

// The open path of the arc of that ellipse running counter-clockwise from
// the radial through start to the radial through end; equal radials give
// the whole ellipse, ending where it began.
std::vector<POINT> ArcPath(const RECT& box, POINT start, POINT end);

// The outline pixels of that ellipse in counter-clockwise order from the
// east point, each once: one quadrant traced, the others its mirror images,
// so the outline is exactly symmetric. Empty for ellipses too large to list
// (kMaxListedRadius); those are drawn as paths.
constexpr double kMaxListedRadius = 8192;
std::vector<POINT> EllipsePixels(const RECT& box);

// The part of EllipsePixels that the arc from start to end covers.
std::vector<POINT> ArcPixels(const RECT& box, POINT start, POINT end);

}  // namespace gdi

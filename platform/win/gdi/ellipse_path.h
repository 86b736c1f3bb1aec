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

}  // namespace gdi

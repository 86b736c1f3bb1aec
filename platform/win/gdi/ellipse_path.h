#pragma once
// Ellipses and arcs as paths of short segments on the pixel grid. Each
// fills a vector of the caller's, which keeps its capacity from one figure
// to the next: figures are drawn per object per paint.

#include <vector>

#include "platform/win/windef.h"

namespace gdi {

// The closed outline of the ellipse that fits the pixels of box, right and
// bottom edge left out; the last point is not repeated.
void EllipsePath(const RECT& box, std::vector<POINT>& path);

// The open path of the arc of that ellipse running counter-clockwise from
// the radial through start to the radial through end; equal radials give
// the whole ellipse, ending where it began.
void ArcPath(const RECT& box, POINT start, POINT end, std::vector<POINT>& path);

// The outline pixels of that ellipse in counter-clockwise order from the
// east point, each once: one quadrant traced, the others its mirror images,
// so the outline is exactly symmetric. Empty for ellipses too large to list
// (kMaxListedRadius); those are drawn as paths.
constexpr double kMaxListedRadius = 8192;
void EllipsePixels(const RECT& box, std::vector<POINT>& pixels);

// The part of EllipsePixels that the arc from start to end covers; outline
// is scratch for the whole ellipse.
void ArcPixels(const RECT& box, POINT start, POINT end, std::vector<POINT>& arc, std::vector<POINT>& outline);

// The pixels of ArcPixels that lie in bounds, as often as it lists them,
// in no set order; only the part of the ellipse that reaches bounds is
// traced. False, with visible empty, when ArcPixels lists nothing for box.
// once, when given, tells whether visible is known to hold no pixel twice.
bool ArcPixelsWithin(const RECT& box, POINT start, POINT end, const RECT& bounds, std::vector<POINT>& visible,
                     std::vector<POINT>& scratch, bool* once = nullptr);

}  // namespace gdi

#pragma once
// Fills a new hatch's contour with the outline and islands found around a
// picked point.

#include "annotation/boundary/hatch_contour_search.h"
#include "model/vpt.h"

class Contour;
class DBlock;
class DrawingView;

// 1 when the contour was filled with the rings joined as JoinHatchRings
// does. 0, with the contour empty, when no outline was found or when the
// joined contour has more parts than a hatch holds (the user is told). The
// search's ESCPressed passes through.
int BuildContourParts(const DBlock& block, const VPt& pick, Contour& contour, const DrawingView* view);

// One vertex sequence of all rings, through the outline's first corner:
// each ring's corners, its first corner again, then the outline's first
// corner. The steps between the rings run there and back and cancel under
// the alternate fill and the hit test's parity, however many islands there
// are. A ring's closing repeat of its first corner is not doubled. An empty
// outline with islands (never made by this program's search) becomes the
// pick as a one-point ring inside the first island. Unless joined, the
// contour is left empty.
enum class JoinedRings { Joined, Nothing, TooManyParts };
JoinedRings JoinHatchRings(HatchPolygons& polygons, const VPt& pick, Contour& contour);

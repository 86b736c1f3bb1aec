#pragma once
// Fills a new hatch's contour with the outline and islands found around a
// picked point.

#include "model/vpt.h"

class Contour;
class DBlock;
class DrawingView;

// 1 when the contour was filled: one vertex per corner of the outline, then
// of each island. 0, with the contour empty, when no outline was found or
// when the outline and its islands together have more corners than a hatch
// holds (the user is told). The search's ESCPressed passes through.
int BuildContourParts(const DBlock& block, const VPt& pick, Contour& contour, const DrawingView* view);

#pragma once
// Cuts a segment down to the part that lies in an axis-parallel box.

#include "model/bounding_box.h"
#include "model/vpt.h"

// Whether some of the segment p1-p2 lies in the box (borders included).
// When it does, each end outside the box is moved onto the box's border,
// where the segment enters or leaves it, and the segment keeps its
// direction; ends inside stay as they are. When it does not, the ends are
// left unchanged.
bool ClipSegmentToBox(VPt& p1, VPt& p2, const BoundingBox& box);

#pragma once
// Intersections of a line with a circular or elliptic arc and of two such
// arcs. The crossings are found, counted and ordered on the arcs' 5-degree
// chords (ArcChords), and each is moved onto the true curves. A crossing
// at an open arc's end is found on the chord just beyond that end, which
// its own chords may fall short of.
//
// Result code: 0 when no point was found; otherwise a count bit (256 one
// point, 512 two, 1024 three, 2048 four) and, for point k (0-based), bit 2k
// when it lies on the first object and bit 2k + 1 when it lies on the
// second. A line counts its segment; an arc its range. Points closer than
// 1e-6 to one found earlier are the same point.

#include "model/vpt.h"

class DObject;

// line is a DLine (0 otherwise), arc a DCircle or DEllipse (xmsg
// otherwise); at most two points. The line's carrier is intersected; bit
// 2k says the point is on the segment.
int IntersectLineConic(const DObject* line, const DObject* arc, VPt* p1, VPt* p2);

// Two DCircles or DEllipses; at most four points. The same curve twice
// (centre, semi-axes and rotation within 1e-6) gives 0.
int IntersectConics(const DObject* first, const DObject* second, VPt* p1, VPt* p2, VPt* p3, VPt* p4);

// Whether the bounding boxes of two lines, circles or ellipses (whole
// curves) meet: for callers that accept only crossings lying on both
// objects, a cheap test before the solver. Other classes: true.
bool MayCrossOnBoth(const DObject& a, const DObject& b);

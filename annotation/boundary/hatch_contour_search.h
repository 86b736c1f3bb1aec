#pragma once
// Finding the closed outline around a picked point among the lines,
// circles and ellipses of a block (arcs as 5-degree chords), with the
// outlines of the areas inside it (the islands).
//
// The outline is the face of the intersection graph that holds the point:
// the walk starts on the graph edge nearest to the point (the way from the
// point to it crosses no edge) and keeps the point's side. An outline of a
// part of the drawing that does not enclose the point is passed over; the
// first one that does is the innermost. Islands are the separate parts
// inside it, except those inside another island.
//
// The search polls the model's Escape poll and throws ESCPressed; callers
// poll once before, so that an earlier press is forgotten.

#include <vector>

#include "model/vpt.h"
#include "platform/owl/xmsg.h"

class DBlock;
class DrawingView;

class ESCPressed : public xmsg {
 public:
  ESCPressed();
};

using HatchPolygons = std::vector<std::vector<VPt>>;

// 1 when an outline around the point was found: polygon 0 is it, the
// others are islands, each closed (its first point repeated at the end).
// 0, with no polygons, when the point lies on a line or in no closed area,
// or when an outline has more points than a hatch can hold (the user is
// told). Only the view's page filter's members count.
int FindHatchContour(const DBlock& block, const VPt& pick, HatchPolygons& polygons, const DrawingView* view);

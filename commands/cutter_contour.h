#pragma once
// The contour that the foam cutter follows from a picked line or arc: from
// the picked point to the nearer end of the element, then from element to
// element through common end points (within 1e-6), in cutting order. At a
// junction the first element in the block's list order wins (member blocks
// are searched where they stand, symbols are not entered); no element is
// cut twice, and the picked one only once the walk comes back along it.
// Deleted and unfinished objects are not part of any contour.
//
// The ends of all lines and arcs are indexed once, so a walk of n steps
// costs about n look-ups rather than n scans of the drawing.

#include <memory>
#include <vector>

#include "model/objects/d_circle.h"
#include "model/vpt.h"

class DBlock;
class DObject;

struct CutterStep {
  const DObject* element = nullptr;  // the line or arc cut; null for a plain move
  std::unique_ptr<DCircle> pickedArc;  // the first step on a picked arc: a copy of it
  VPt end;
  bool arc = false;
  VPt centre;        // arc steps only
  double sweep = 0;  // degrees, positive counter-clockwise; arc steps only
};

struct CutterContour {
  std::vector<CutterStep> steps;
  VPt start;  // where the contour must end to be closed
  VPt end;    // where the walk ended
  bool IsClosed() const;
};

// The ends of an element: a line's two points, an arc's start and end
// points. False for other classes.
bool CutterElementEnds(const DObject& element, VPt& a, VPt& b);

// The nearest point of the element to p: on the segment, in the arc's
// sector, or the arc's nearer end; its angle on the arc in degrees.
VPt NearestOnElement(const DObject& element, const VPt& p, double* arcAngle = nullptr);

// The contour from the element picked at pick, walked in block (the shown
// block). Empty when the element is no line or arc.
CutterContour FollowCutterContour(const DBlock& block, const DObject& picked, const VPt& pick);

#pragma once
// Picking distance and extent of a styled arc of a circle or ellipse.
//
// The conic frame describes the conic as the image of the unit circle:
// rotation = the conic's rotation, origin (0, 0), offset = the centre,
// scaleX = semi-axis a, scaleY = semi-axis b. Start and end are polar angles
// of the arc's end points measured from the a-axis; the arc runs
// counter-clockwise from start to end.

#include "model/angle.h"
#include "model/bounding_box.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"

// Cut-out style bits: lines from the centre to the start and end points.
inline constexpr char kCutOutStartLine = 1;
inline constexpr char kCutOutEndLine = 2;

// Distance of q (in the system's target units) from the arc drawn through
// the system, with its cut-out lines and chord when their styles ask for
// them. Lines count from their edge (half the width nearer); the arc body is
// measured along the ray from the centre. The largest double when nothing of
// the arc is near.
double ConicArcDistance(VirtCoordSystem system, const VPt& q, const VirtCoordSystem* frame, Angle start, Angle end,
                        char cutOut, char chord, double lineWidth);

// The box, in the system's target units, that holds the arc drawn through the
// system with the given line width.
void ConicArcBoundingRect(VirtCoordSystem system, BoundingBox* box, const VirtCoordSystem* frame, Angle start,
                          Angle end, double lineWidth);

// Box sides as ClipArcBoxSide numbers them.
enum ArcBoxSide { kArcBoxTop = 0, kArcBoxBottom = 1, kArcBoxRight = 2, kArcBoxLeft = 3 };

// When the full conic's extreme point on one side (given by its parametric
// angle in [0, 2 pi]) is not on the arc from t1 to t2, pulls that side of
// the box in to the farther arc end point, plus the half width. A side stays
// when t1 equals t2.
void ClipArcBoxSide(BoundingBox* box, int side, double extremeAngle, const VPt& e1, const VPt& e2, double t1, double t2,
                    double halfWidth);

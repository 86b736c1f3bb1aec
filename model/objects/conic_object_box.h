#pragma once
// The box of a circle's or ellipse's styled arc, shared by both classes.

#include "model/angle.h"
#include "model/bounding_box.h"
#include "model/objects/object_reach.h"
#include "model/objects/pixel_ink.h"

class DrawEnv;
class VPt;
class VirtCoordSystem;

// The arc's box under cs, half the line width around it. Cut-out lines run
// to the centre, which an arc's own box need not hold: with any cut-out the
// centre, with half the width around it, is added.
BoundingBox ConicObjectBox(const VirtCoordSystem& cs, const VirtCoordSystem& local, const Angle& start,
                           const Angle& end, char cutOut, double lineWidth);

// Where a conic of those semi-axes about centre draws in env (its reach's
// box), and how it shows within a pixel: nothing when it draws nothing, the
// pixel or nothing with a thin pen (its outline, or its centre's pixel),
// else unknown.
PixelInk ConicInkBelowAPixel(const DrawEnv& env, const VPt& centre, double a, double b, double lineWidth);

// Whether a styled arc of the conic (semi-axes at most reach from its
// centre, cut-out lines and chord inside) may lie nearer than radius to
// point under cs; answered from the centre alone, without the arc's box,
// which costs the trigonometry of its ends.
bool ConicMayLieWithin(const VirtCoordSystem& cs, const VPt& centre, double reach, double lineWidth, const VPt& point,
                       double radius);
// Where ConicMayLieWithin can answer true: the square around the disc that
// holds the curve and its line width.
ObjectReach ConicReach(const VirtCoordSystem& cs, const VPt& centre, double reach, double lineWidth);

#pragma once
// The layouts of the dimension commands: from the measured points or
// objects and the position point where the dimension goes, every field of
// the dimension (ends, extensions, extension lines, value text and its
// place). They touch nothing but the dimension and, for the scale, the
// defaults, so they can run on every mouse move.
//
// Angles are in degrees; u(x) is the unit vector (cos x, sin x). All
// positions of a dimension are offsets from its reference point R.

#include "model/vpt.h"

class DCircle;
class DDimension;
class DLine;
namespace Info {
class DimInfo;
}

// Orientation of a linear dimension line.
enum DimOrientation : int { kAligned = 0, kHorizontal = 1, kVertical = 2 };

// Circle modes of the object dimension.
enum CircleMode : int { kRadius = 0, kDiameter = 1, kArcRadius = 2 };

// x - 180 when 90 < x <= 270, else x: the text then reads from left to
// right or upwards.
double ReadableDirection(double degrees);

// A circle that is whole: from exactly 0 to exactly 360 degrees.
bool IsWholeCircle(const DCircle& circle);

// A linear dimension from R (the dimension's reference point) to second,
// its line through position, in the orientation mode. With slide (Ctrl
// held) the value text sits at the position along the line.
void LayoutLinear(DDimension& dimension, const VPt& second, const VPt& position, int orientation, bool slide,
                  Info::DimInfo& defaults);

// The next link of a chain: it starts where the previous link's line ends
// (previous R + E2) and measures the step to next along the chain
// direction, as an absolute value. Sets R and lays the link out through
// that end; no first extension line.
void LayoutChainLink(DDimension& link, const DDimension& previous, double chainDirection, const VPt& next,
                     int orientation, bool slide, Info::DimInfo& defaults);

// The next dimension of a baseline series: from the previous R, one
// offset further out than the previous line, measuring next along the
// measuring direction; its second extension line reaches next.
void LayoutBaselineLink(DDimension& dimension, const DDimension& previous, double offsetDirection,
                        double measuringDirection, const VPt& next, int orientation, bool slide,
                        Info::DimInfo& defaults);

// Whether two lines are distinct and their carriers cross in one point.
bool LinesMeet(const DLine& first, const DLine& second);

// The angle between two lines around their intersection, on an arc
// through position. sector 0 runs counter-clockwise from the first
// line's ray (through firstPick) to the second's (through secondPick),
// sector 1 the other way. False, with nothing changed, when the lines are
// one and the same, parallel or on one carrier.
bool LayoutAngle(DDimension& dimension, const DLine& first, const DLine& second, const VPt& firstPick,
                 const VPt& secondPick, const VPt& position, int sector, bool slide, Info::DimInfo& defaults);

// The radius or diameter of a circle (centre, radius): kRadius and
// kArcRadius measure from the centre towards position with the mark at
// the circle only; kDiameter measures across, horizontally when position
// lies above or below the circle, vertically beside it, through position
// inside it. orientation and diameterEnd carry the state between calls
// (a diagonal position keeps the last diameter).
void LayoutCircle(DDimension& dimension, const VPt& centre, double radius, int circleMode, const VPt& position,
                  int& orientation, VPt& diameterEnd, bool slide, Info::DimInfo& defaults);

// The length of a circular arc along a concentric arc through position.
void LayoutArcLength(DDimension& dimension, const DCircle& arc, const VPt& position, bool slide,
                     Info::DimInfo& defaults);

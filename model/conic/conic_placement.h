#pragma once
// Shared steps of drawing and measuring a conic arc through a coordinate
// system.

#include "model/angle.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"

// Whether the arc's start and end changed places.
enum class ArcEnds { Kept, Exchanged };

// A system with a negative scale mirrors the conic. Gives the system positive
// scales and mirrors the conic about its centre instead: the system's origin
// is mirrored about the centre, the conic's rotation and the arc range are
// mirrored, and start and end are normalised. A mirror image runs the other
// way, so one mirror exchanges the ends; a whole arc stays whole.
ArcEnds MirrorNegativeScales(VirtCoordSystem* system, const VPt& centre, Angle* conicRotation, Angle* start,
                             Angle* end);

// The cut-out style that draws the same lines once the ends are exchanged.
char CutOutForEnds(char cutOut, ArcEnds ends);

// The point (x, y) of the conic's own frame turned by the angle whose sine
// and cosine are given.
inline VPt Turned(double x, double y, double sine, double cosine) {
  return VPt(x * cosine - y * sine, x * sine + y * cosine);
}

/*
 * Rewrites a conic placed under a mirroring system as a mirrored conic under a system with
 * positive scales, and remaps the cut-out bits when the ends swap places.
 */
#include "model/conic/conic_placement.h"

#include "model/conic/arc_range.h"
#include "model/conic/conic_arc_measure.h"
#include "model/geometry_constants.h"

ArcEnds MirrorNegativeScales(VirtCoordSystem* system, const VPt& centre, Angle* conicRotation, Angle* start,
                             Angle* end) {
  // Taken before mirroring, because 0..360 mirrored becomes -180..180, which normalises to an
  // empty range.
  const bool whole = IsWholeArc(*start, *end);
  int mirrors = 0;
  if (system->scaleX < 0.0) {
    const Angle oldStart = *start;
    *start = Angle180 - *end;
    *end = Angle180 - oldStart;
    *conicRotation = -*conicRotation;
    system->scaleX = -system->scaleX;
    system->origin.x = 2.0 * centre.x - system->origin.x;
    ++mirrors;
  }
  if (system->scaleY < 0.0) {
    const Angle oldStart = *start;
    *start = -*end;
    *end = -oldStart;
    *conicRotation = -*conicRotation;
    system->scaleY = -system->scaleY;
    system->origin.y = 2.0 * centre.y - system->origin.y;
    ++mirrors;
  }
  if (whole) {
    *start = Angle0;
    *end = Angle360;
  }
  start->Normalize();
  end->Normalize();
  // Two mirrors make a half-turn, which keeps the order of the ends.
  return mirrors == 1 ? ArcEnds::Exchanged : ArcEnds::Kept;
}

char CutOutForEnds(char cutOut, ArcEnds ends) {
  if (ends == ArcEnds::Kept) return cutOut;
  const bool startLine = cutOut & kCutOutStartLine, endLine = cutOut & kCutOutEndLine;
  // Other bits are dropped; 1 becomes 2.
  return static_cast<char>((startLine ? kCutOutEndLine : 0) | (endLine ? kCutOutStartLine : 0));
}

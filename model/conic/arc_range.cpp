/*
 * Trims one arc range by another, in degrees.
 */
#include "model/conic/arc_range.h"

void SubtractArcRange(Angle* aStart, Angle* aEnd, const Angle& bStart, const Angle& bEnd) {
  if (IsWholeArc(bStart, bEnd)) {
    *aStart = *aEnd;
    return;
  }
  const double tolerance = 1e-6;
  // For A 10..90 and B 0..30, the start moves to 30.
  if (aStart->Degrees() >= bStart.Degrees() - tolerance && bEnd >= *aStart) *aStart = bEnd;
  if (bStart < *aEnd && !(aEnd->Degrees() > bEnd.Degrees() + tolerance)) *aEnd = bStart;
  if (*aEnd < *aStart) *aStart = *aEnd;
}

#pragma once
// Ranges of an arc: from a start angle counter-clockwise to an end angle.
// Exactly 0 to 360 degrees is the whole conic; start equal to end is empty.

#include "model/angle.h"

inline bool IsWholeArc(const Angle& start, const Angle& end) {
  return start.Degrees() == 0.0 && end.Degrees() == 360.0;
}

// Cuts range B out of range A where B covers one end of A; a B that covers
// all of A, or a whole B, leaves A empty. Degrees, without wrapping past 0.
void SubtractArcRange(Angle* aStart, Angle* aEnd, const Angle& bStart, const Angle& bEnd);

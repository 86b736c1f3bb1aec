#pragma once
// The own fields of a dimension besides its value text: the kind, the
// reference point and the offsets of both ends from it, the marks and the
// extension lines. Every field has a value from the start; the creating
// command, the file reader or the memory restore sets them.

#include "model/vpt.h"

// Kinds: 0 linear; 1 angular (the dimension line is an arc around
// refPoint); 3 acts as 1; any other value acts as 0.
// Marks: 0 open arrow, 1 filled arrow, 2 tick, 3 circle; others none.
// Visible marks: 0 the first only, 1 the second only, 2 both.
struct DimensionData {
  unsigned char kind = 0;
  VPt refPoint;  // linear: the first measured point; angular: the arc's centre
  unsigned char markKind = 0;
  double markSize = 0;  // wing length, half a tick, circle radius
  unsigned char visibleMarks = 2;
  VPt end1;  // offsets of the dimension line's ends from refPoint
  VPt end2;
  double extension1 = 0;  // run-on of the dimension line beyond each end; negative hides that mark
  double extension2 = 0;
  unsigned char extLineType = 0;  // 0 back to the object, 1 short
  double extLineOverhang = 0;     // of the extension lines beyond the dimension line
  double extLineLength1 = 0;      // signed; |length| <= 1e-6: no such extension line
  double extLineLength2 = 0;
};

inline bool IsAngular(const DimensionData& d) { return d.kind == 1 || d.kind == 3; }

#pragma once
// The record of the intersection methods (1123 with a line, 1127 with a
// circle, 1129 with an ellipse) and the choice of one of its results.
//
// An intersection code holds a count bit for the number n of points found
// (0x100 for one, 0x200 two, 0x400 three, 0x800 four) and, for result k
// (0-based), bit 2k when the point lies on the first object and bit 2k + 1
// when it lies on the second. 0 is no point; 4096 is two collinear lines.

#include <cstdint>

#include "model/pairs/pair_params.h"
#include "model/vpt.h"

struct IsectParam : PairParam {
  VPt results[4];
  uint16_t code = 0;  // the chosen result: 0 none, else 0x100 | its two bits
  VPt chosen;

  // Chooses among the results that code reports and sets the record's code
  // and chosen point. Two results: the one nearer pick2; three: nearest
  // pick1; four: 1 and 2 by pick2, the winner against 3 and then 4 by pick1.
  // On equal distances the result lying on more of the two objects wins,
  // then the earlier; without pick2, pick1 measures. Returns the chosen
  // point (unchanged when there is none).
  VPt PickNearestResult(uint16_t code);
};

// The count bits of an intersection code, and the number of results.
inline constexpr uint16_t kIsectCountMask = 0xF00;
inline constexpr uint16_t kIsectCollinear = 4096;
int IsectResultCount(uint16_t code);
// Bits 2k and 2k + 1 of the code: on the first object, on the second.
inline uint16_t IsectResultBits(uint16_t code, int k) { return (code >> (2 * k)) & 3; }

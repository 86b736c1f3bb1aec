/*
 * Checks that SubtractArcRange trims arc A where arc B covers one of its ends, leaves A alone
 * otherwise, and collapses A to a zero-length range when B covers all of it.
 */
#include <gtest/gtest.h>

#include "model/conic/arc_range.h"

TEST(SubtractArcRange, CutsTheCoveredEndOrEmpties) {
  const struct {
    const char* id;
    double aStart, aEnd, bStart, bEnd, start, end;
  } cases[] = {
      {"whole B", 10, 50, 0, 360, 50, 50},
      {"B over A's end", 0, 40, 20, 50, 0, 20},
      {"B over A's start", 30, 90, 0, 45, 45, 90},
      {"B covers A", 20, 30, 10, 50, 10, 10},
      {"B inside A stays", 0, 100, 20, 50, 0, 100},
      {"disjoint", 0, 40, 60, 80, 0, 40},
      {"touching at A's end", 10, 40, 40, 80, 10, 40},
      {"start within tolerance", 20, 60, 20.0000005, 40, 40, 60},
      {"equal ranges", 20, 60, 20, 60, 20, 20},
  };
  for (const auto& c : cases) {
    Angle start(c.aStart, true), end(c.aEnd, true);
    // B strictly inside A cannot be cut from one end, so A stays 0..100; a start of 20.0000005
    // counts as 20, so 20..60 minus 20..40 leaves 40..60.
    SubtractArcRange(&start, &end, Angle(c.bStart, true), Angle(c.bEnd, true));
    EXPECT_EQ(start.Degrees(), c.start) << c.id;
    EXPECT_EQ(end.Degrees(), c.end) << c.id;
  }
}

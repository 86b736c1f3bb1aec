/*
 * Checks ClipSegmentToBox against a 10 by 10 box using a table of segments: the function returns
 * whether any part of the segment lies in the box and moves both ends onto the box, keeping their
 * order. Ends are compared within 1e-12 because crossing points are computed values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/segment_clipping.h"

namespace {

// Corners (0,0) and (10,10); points on the border count as inside.
const BoundingBox kBox(VPt(0, 0), VPt(10, 10));

struct ClipCase {
  const char* id;
  VPt p1, p2;
  bool visible;
  VPt clipped1, clipped2;  // the ends afterwards; unchanged when invisible
};

// In the slanted case the line rises 1.5 per unit of x from (-2,1), so it enters at x 0, y 4 and
// leaves at y 10, x 4.
const ClipCase kCases[] = {
    {"inside", {1, 1}, {9, 8}, true, {1, 1}, {9, 8}},
    {"on the border", {0, 0}, {10, 10}, true, {0, 0}, {10, 10}},
    {"crossing left to right", {-5, 5}, {15, 5}, true, {0, 5}, {10, 5}},
    {"crossing right to left keeps its direction", {15, 5}, {-5, 5}, true, {10, 5}, {0, 5}},
    {"crossing downwards", {4, 20}, {4, -20}, true, {4, 10}, {4, 0}},
    {"slanted through two edges", {-2, 1}, {8, 16}, true, {0, 4}, {4, 10}},
    {"inside to far outside", {5, 5}, {1e6, 5}, true, {5, 5}, {10, 5}},
    {"outside to inside", {5, -10}, {5, 5}, true, {5, 0}, {5, 5}},
    {"through a corner and out at the top", {-1, -2}, {6, 12}, true, {0, 0}, {5, 10}},
    {"through a corner, reversed", {6, 12}, {-1, -2}, true, {5, 10}, {0, 0}},
    {"through two corners", {-1, -1}, {11, 11}, true, {0, 0}, {10, 10}},
    {"from a border point out across the box", {0, 5}, {15, 5}, true, {0, 5}, {10, 5}},
    {"from a corner out across the box", {0, 0}, {20, 20}, true, {0, 0}, {10, 10}},
    {"touching a corner only", {-1, 1}, {1, -1}, true, {0, 0}, {0, 0}},
    {"along an edge", {0, -5}, {0, 15}, true, {0, 0}, {0, 10}},
    {"beside the box", {-5, -1}, {-1, -5}, false, {-5, -1}, {-1, -5}},
    {"above the box across its width", {-5, 12}, {15, 12}, false, {-5, 12}, {15, 12}},
    {"right of the box across its height", {12, -5}, {12, 15}, false, {12, -5}, {12, 15}},
    {"a point outside", {12, 5}, {12, 5}, false, {12, 5}, {12, 5}},
    {"a point inside", {3, 3}, {3, 3}, true, {3, 3}, {3, 3}},
};

TEST(SegmentClipping, Cases) {
  for (const ClipCase& c : kCases) {
    // Each case clips copies of its ends, so the table stays unchanged; the id names the failing
    // case.
    VPt p1 = c.p1, p2 = c.p2;
    EXPECT_EQ(ClipSegmentToBox(p1, p2, kBox), c.visible) << c.id;
    EXPECT_NEAR(p1.x, c.clipped1.x, 1e-12) << c.id;
    EXPECT_NEAR(p1.y, c.clipped1.y, 1e-12) << c.id;
    EXPECT_NEAR(p2.x, c.clipped2.x, 1e-12) << c.id;
    EXPECT_NEAR(p2.y, c.clipped2.y, 1e-12) << c.id;
  }
}

TEST(SegmentClipping, ASegmentWithoutCoordinatesIsNotVisible) {
  // An end with a NaN coordinate must be reported invisible.
  VPt p1(NAN, 5), p2(5, 5);
  EXPECT_FALSE(ClipSegmentToBox(p1, p2, kBox));
}

}  // namespace

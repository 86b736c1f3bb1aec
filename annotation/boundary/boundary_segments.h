#pragma once
// The straight pieces the boundary search works on: the lines of a block,
// and the 5-degree chords of its circles and ellipses, as plain segments.

#include <cstdint>
#include <vector>

#include "model/vpt.h"

class DBlock;
class Group;

struct BoundarySegment {
  VPt a;
  VPt b;
};

// Asks the model's Escape poll every so many steps and at the end of each
// phase, and throws ESCPressed when the user pressed the key.
class EscapeCheck {
 public:
  static constexpr uint32_t kStride = 1024;
  void Step() {
    if (++steps_ % kStride == 0) Now();
  }
  void Now();

 private:
  uint32_t steps_ = 0;
};

// The segments of the visible, live lines, circles, ellipses and blocks of
// the block (frozen ones included, only members of the page filter when it
// is set). When any of them is marked, only the marked ones (and whole
// marked blocks) are taken.
std::vector<BoundarySegment> CollectBoundarySegments(const DBlock& block, const Group* pageFilter,
                                                     EscapeCheck& escape);

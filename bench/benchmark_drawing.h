#pragma once
// The benchmark drawing: lines and circles in turn on a grid of 1 mm, in
// rows of RowLength, in a top block that is the paper of the grid.

#include <memory>

#include "model/blocks/x_block.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/vpt.h"

inline constexpr int BenchmarkObjectCount = 200000;
inline constexpr int BenchmarkRowLength = 500;

inline void FillBenchmarkDrawing(XBlock& top) {
  top.extent = BoundingBox(VPt(0, 0), VPt(BenchmarkRowLength, BenchmarkObjectCount / BenchmarkRowLength));
  for (int i = 0; i < BenchmarkObjectCount; ++i) {
    const VPt at(i % BenchmarkRowLength, i / BenchmarkRowLength);
    if (i % 2 == 0) {
      top.Add(std::make_unique<DLine>(at, VPt(at.x + 0.5, at.y + 0.5)));
    } else {
      auto circle = std::make_unique<DCircle>();
      circle->centre = at;
      circle->radius = 0.25;
      top.Add(std::move(circle));
    }
  }
}

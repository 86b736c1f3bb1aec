#pragma once
// A straight segment from t1 to t2.

#include <cstdint>

#include "model/objects/d_common_line.h"
#include "model/vpt.h"

class ObjectDescriptor;

class DLine : public DCommonLine {
 public:
  static constexpr int16_t ClassId = 4172;

  // Both ends at (0, 0).
  DLine() = default;
  DLine(const VPt& from, const VPt& to) : t1(from), t2(to) {}
  DLine(const DLine& other) = default;

  // The ends' box under cs.
  BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const override;
  // Distance of point from the segment under cs.
  double Distance(const VirtCoordSystem& cs, const VPt& point) const override;
  // Draws the part of the segment inside the view's world rectangle,
  // its last pixel included; 0 when no part of it is inside.
  int Draw(DrawEnv& env) const override;

  void Write(DwgFile& file) const override;
  int Read(DwgFile& file) override;
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  int Restore(Vexa::MemoryReader& in) override;

  VPt t1;  // property 258
  VPt t2;  // property 259
};

// The line's method table.
void AddDLineMethods(ObjectDescriptor& descriptor);

#pragma once
// A circle or circular arc, optionally with radius lines to its ends
// (cut-out) and the chord between them. The arc runs counter-clockwise from
// start to end; exactly 0 to 360 degrees is the whole circle.

#include <cstdint>

#include "model/angle.h"
#include "model/objects/d_common_line.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"

class ObjectDescriptor;

class DCircle : public DCommonLine {
 public:
  static constexpr int16_t ClassId = 4163;

  // Centre (0, 0), start and end 0, radius 0, no cut-out, no chord.
  DCircle() = default;
  DCircle(const DCircle& other) = default;

  // The circle as the image of the unit circle: both scales the radius,
  // offset the centre.
  VirtCoordSystem LocalSystem() const;

  // The arc's box under cs with half the line width around it; with
  // cut-out lines the centre is in it too.
  BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const override;
  // Distance of point from the arc and its cut-out lines and chord.
  double Distance(const VirtCoordSystem& cs, const VPt& point) const override;
  bool MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double within) const override;
  ObjectReach ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) const override;
  // Draws the styled arc; returns 1.
  int Draw(DrawEnv& env) const override;
  // One stroke along the arc; a wide pen fills its width along it.
  DrawCost CostToDraw() const override;
  // The disc of the reach; within a pixel a thin pen sets the centre's pixel or nothing.
  PixelInk InkBelowAPixel(const DrawEnv& env) const override;

  void Write(DwgFile& file) const override;
  int Read(DwgFile& file) override;
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  int Restore(Vexa::MemoryReader& in) override;

  VPt centre;         // property 273
  double radius = 0;  // property 289
  Angle start;        // property 274
  Angle end;          // property 275
  char cutOut = 0;    // property 276: bit 1 the radius line to the start, bit 2 to the end
  char chord = 0;     // property 277: non-zero draws the line from the start point to the end point
};

// The circle's method table. Its intersections with lines and ellipses
// (1123, 1129) swap the pair and run the partner's method.
void AddDCircleMethods(ObjectDescriptor& descriptor);

#pragma once
// An ellipse or elliptic arc, optionally with lines from the centre to its
// ends (cut-out) and the chord between them. Semi-axis a lies along the
// ellipse's own x axis, turned by rotation; start and end are polar angles
// measured from that axis, the arc running counter-clockwise; exactly 0 to
// 360 degrees is the whole ellipse.

#include <cstdint>

#include "model/angle.h"
#include "model/objects/d_common_line.h"
#include "model/virt_coord_system.h"
#include "model/vpt.h"

class ObjectDescriptor;

class DEllipse : public DCommonLine {
 public:
  static constexpr int16_t ClassId = 4166;

  // Centre (0, 0), rotation, start and end 0, semi-axes 0, no cut-out, no
  // chord.
  DEllipse() = default;
  DEllipse(const DEllipse& other) = default;

  // The ellipse as the image of the unit circle: turned by the rotation,
  // scaled by a and b, offset to the centre.
  VirtCoordSystem LocalSystem() const;

  // The parameter t of the ellipse point at the polar angle (the point is
  // (a cos t, b sin t) in the ellipse's own axes), in radians.
  double ParametricAngle(const Angle& polar) const;
  // Brings the rotation into [0, 180] without changing the curve.
  void NormalizeAngles();

  // As DCircle's, with the ellipse's local system.
  BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const override;
  double Distance(const VirtCoordSystem& cs, const VPt& point) const override;
  bool MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double radius) const override;
  ObjectReach ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) const override;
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

  VPt centre;       // property 273
  double a = 0;     // property 294
  double b = 0;     // property 295
  Angle rotation;   // property 296
  Angle start;      // property 274
  Angle end;        // property 275
  char cutOut = 0;  // property 276, as DCircle's
  char chord = 0;   // property 277, as DCircle's
};

// The ellipse's method table. Its intersection with lines (1123) swaps the
// pair and runs the line's method.
void AddDEllipseMethods(ObjectDescriptor& descriptor);

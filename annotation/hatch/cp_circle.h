#pragma once
// A contour part that runs along a circular arc (kind 3). The hatch builds
// its region as the polygon through all start points; a circular part then
// corrects that polygon by the segment between its chord and its arc:
// flag 0 toggles the segment, any other flag cuts it away (and is written
// back as it was read).
//
// The arc runs counter-clockwise when the end angle is greater than the
// start angle, clockwise when it is smaller. A sweep of a whole turn or
// more, and equal angles, stand for the whole circle.

#include <cstdint>
#include <memory>

#include "model/contour/contour_part.h"

class CPCircle : public ContourPart {
 public:
  static constexpr int16_t CircleKind = 3;

  CPCircle() = default;

  bool Covers(const ContourPart& other) const override;
  // +1 for a point inside the circle and in the segment with flag 0, -1
  // with another flag; 0 otherwise.
  int Locate(const VPt* point) const override;
  // Pass +1 toggles the segment of a flag-0 part, pass -1 removes that of
  // any other part. A part with a non-finite field changes nothing.
  void CorrectRegion(owl::TRegion& region, DrawingView* view, VirtCoordSystem* cs, char pass,
                     const owl::TRect& within) const override;

  void Move(const VPt* vector) override;
  void Rotate(const VPt* centre, const Angle& angle) override;
  // A zero-length axis changes nothing.
  void Mirror(const DLine* axis) override;
  // The radius grows by the larger factor's size; a negative factor
  // mirrors the angles as it mirrors the centre.
  void Scale(const VPt* centre, double f0, double f1) override;
  // The square around the whole circle.
  BoundingBox GetBoundingRect(const VirtCoordSystem* cs) const override;
  // other must be a CPCircle (std::bad_cast otherwise).
  void CopyFrom(const ContourPart& other) override;
  std::unique_ptr<ContourPart> Clone() const override;
  // As Scale and Rotate: the radius by the larger scale's size, each angle
  // mirrored for a negative scale and turned with the system.
  void Transform(const VirtCoordSystem* cs) override;
  int16_t Kind() const override { return CircleKind; }

  // After the start point: centre x, y; radius; start and end in radians;
  // the flag (57 bytes in all).
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  void Restore(Vexa::MemoryReader& in) override;
  // Centre, radius, start and end as degrees and radians, the flag.
  void Write(Vexa::UFile& file) const override;
  void Read(Vexa::UFile& file) override;

  static std::unique_ptr<ContourPart> Create();

  // Whether the part stands for the whole circle rather than a segment.
  bool IsWholeCircle() const;
  bool IsFinite() const;

  VPt centre;
  double radius = 0.0;
  Angle startAngle;
  Angle endAngle;
  unsigned char flag = 0;

 private:
  // The segment as the polygon of its points mapped one by one: for systems
  // under which the circle is an ellipse.
  owl::TRegion MappedSegment(const DrawingView& view, const VirtCoordSystem& cs, const owl::TRect& within) const;
  // Toggles the segment with flag 0, cuts it away with any other.
  static void ApplySegment(owl::TRegion& region, const owl::TRegion& segment, unsigned char flag);
};

#pragma once
// A straight segment from t1 to t2.

#include <cstdint>

#include "model/objects/d_common_line.h"
#include "model/vpt.h"

class ObjectDescriptor;
struct CharPointParam;
struct IsectParam;
struct MirrorParam;
struct ParallelDistParam;
struct ParallelPointParam;
struct RotateParam;
struct ScaleParam;
struct SideQuery;
struct SnapPointParam;
struct VectorMoveParam;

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
  // The box test without building the box.
  bool MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double radius) const override;
  // Draws the part of the segment inside the view's world rectangle,
  // its last pixel included; 0 when no part of it is inside.
  int Draw(DrawEnv& env) const override;
  // Draw of a line from t1 to t2 with these values, for lines that a
  // drawing lays out without making them (a hatch's pattern lines).
  static int DrawSegment(DrawEnv& env, const VPt& t1, const VPt& t2, int16_t colorIndex, double width, char lineType);
  // One stroke from end to end; a wide pen fills its width along it.
  DrawCost CostToDraw() const override;
  // The ends' box; within a pixel a thin pen sets that pixel.
  PixelInk InkBelowAPixel(const DrawEnv& env) const override;

  void Write(DwgFile& file) const override;
  int Read(DwgFile& file) override;
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  int Restore(Vexa::MemoryReader& in) override;

  // The methods by id. Into a target: the target (a clone of this line)
  // receives the result; its other fields keep their values.
  int Clone(DObject** clone) const;                      // 1002
  int FirstCharPoint(CharPointParam* param);             // 1003: t1; 0 for a construction aid
  int NextCharPoint(CharPointParam* param);              // 1004: t2, then the middle
  int VectorMove(VectorMoveParam* param);                // 1101
  int Transform(VirtCoordSystem* cs);                    // 1104, in place
  int MoveBy(VPt* vector);                               // 1105, in place
  int EndPoint(SnapPointParam* param);                   // 1108: the nearer end, t2 on a tie
  int MiddlePoint(SnapPointParam* param);                // 1109, 1110
  int PerpendicularProjection(VPt* point);               // 1111: the foot on the carrier, in place
  int PointSide(SideQuery* query);                       // 1116; 0 for a zero-length line
  int Rotate(RotateParam* param);                        // 1117
  int Mirror(MirrorParam* param);                        // 1118
  int Scale(ScaleParam* param);                          // 1119
  int IntersectLine(IsectParam* param);                  // 1123: returns the solver's code
  int ParallelAtDistance(ParallelDistParam* param);      // 1170
  int ParallelThroughPoint(ParallelPointParam* param);   // 1171
  int MakeConstructionAid(void* unused);                 // 1180

  // Whether method 1116 succeeds for the point and gives exactly side.
  bool IsPointOnSide(const VPt& point, const VPt* second, int side);
  // Distance of the point from the infinite line through t1 and t2.
  double DistanceToCarrier(const VPt& point) const;
  // Extends the line along its carrier to the frame of +-10000 (or, for a
  // line reaching beyond it, of its own largest coordinate): t1 on the
  // lower or left side, t2 on the upper or right side.
  void ExtendToFrame();

  VPt t1;  // property 258
  VPt t2;  // property 259
};

// The line's method table.
void AddDLineMethods(ObjectDescriptor& descriptor);

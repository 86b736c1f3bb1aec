#pragma once
// A reference point: a marked point of the drawing that snap modes find and
// that blocks use as their insertion reference. It hides while the drawing
// hides reference points, draws as a small cross, and measures half its
// distance so that it wins a pick over a line through the same place.

#include <cstdint>

#include "model/objects/d_object.h"
#include "model/vpt.h"

struct CharPointParam;
struct MirrorParam;
struct RotateParam;
struct ScaleParam;
struct VectorMoveParam;
class ObjectDescriptor;
class VirtCoordSystem;

class DRefPoint : public DObject {
 public:
  static constexpr int16_t ClassId = 4178;

  // At (0, 0), flagged as a reference point.
  DRefPoint();
  explicit DRefPoint(const VPt& at);
  DRefPoint(const DRefPoint& other) = default;

  // Half the distance from cs(point) to p.
  double Distance(const VirtCoordSystem& cs, const VPt& p) const override;
  // Both corners at cs(point).
  BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const override;
  // The halved distance reaches twice as far as the point's box.
  bool MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double radius) const override;
  // The point, at twice the radius.
  ObjectReach ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) const override;
  // A cross of two 1-pixel lines in the object's colour.
  int Draw(DrawEnv& env) const override;
  // A cross or a dot of a few pixels.
  DrawCost CostToDraw() const override { return DrawCost{2}; }

  // The common part, then x and y.
  void Write(DwgFile& file) const override;
  int Read(DwgFile& file) override;
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  int Restore(Vexa::MemoryReader& in) override;

  // The methods by id; each returns 1. Into a target: the target (a clone
  // of this object) receives the moved point.
  int Clone(DObject** clone) const;                  // 1002
  int FirstCharPoint(CharPointParam* param);         // 1003: the point, index 1
  int VectorMove(VectorMoveParam* param);            // 1101
  int Transform(VirtCoordSystem* cs);                // 1104, in place
  int Rotate(RotateParam* param);                    // 1117
  int Mirror(MirrorParam* param);                    // 1118
  int Scale(ScaleParam* param);                      // 1119

  VPt point;  // property 20
};

// The reference point's method table: 1002, 1003, 1101, 1104, 1117, 1118,
// 1119 and the nearest characteristic point 1005.
void AddDRefPointMethods(ObjectDescriptor& descriptor);

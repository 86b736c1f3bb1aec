#pragma once
// A dimension: a linear or angular measure with its dimension line, marks,
// extension lines and value text. One absolute point, refPoint, places it;
// both ends and the text's position are offsets from it, so moving the
// dimension moves refPoint alone.

#include <cstdint>

#include "annotation/dimension/dimension_data.h"
#include "annotation/text/d_text.h"
#include "model/objects/d_object.h"

namespace dimension {
struct Geometry;
}

struct CharPointParam;
struct MirrorParam;
struct SnapPointParam;
struct VectorMoveParam;

class DDimension : public DObject, public DimensionData {
 public:
  static constexpr int16_t ClassId = 4164;

  // Zero reference point and ends, an empty text.
  DDimension() = default;
  // Every field, the text with its own copy of the string.
  DDimension(const DDimension& other) = default;

  // The record of DObject, the 100 bytes of the own fields, then the
  // text's complete record.
  void Write(DwgFile& file) const override;
  int Read(DwgFile& file) override;
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  int Restore(Vexa::MemoryReader& in) override;

  // Geometry, marks and text; drawing changes no field.
  BoundingBox GetBoundingRect(const VirtCoordSystem& cs) const override;
  double Distance(const VirtCoordSystem& cs, const VPt& point) const override;
  int Draw(DrawEnv& env) const override;
  // Its lines and marks across its box, and its text.
  DrawCost CostToDraw() const override;
  // The box, and the text's reach: its glyphs may keep their size.
  ObjectReach ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>& walked) const override;
  // Within a pixel a dimension sets that pixel when its line, an extension
  // line or a short arc does, else what its value sets.
  PixelInk InkBelowAPixel(const DrawEnv& env) const override;
  // Straight into the pixels in every raster operation, when the value
  // text draws there too.
  bool MayDrawDirect() const override { return true; }
  bool DrawDirect(DrawEnv& env, DirectCanvas& canvas) const override;
  // The value text, which keeps groups and values of its own.
  void VisitHeldObjects(HeldObjectVisit visit) override { visit(text); }
  bool MayPlaceBlocks() const override { return true; }

  virtual double GetMarkSize() const { return markSize; }

  // The methods by id. Into a target: the target (a clone of this
  // dimension) receives the result; a target of another class is refused.
  int Clone(DObject** clone);                  // 1002
  int FirstSnapPoint(CharPointParam* param);   // 1003: the text's point, the only one
  int VectorMove(VectorMoveParam* param);      // 1101: refPoint only
  int Transform(VirtCoordSystem* cs);          // 1104, in place: refPoint only
  int EndPoint(SnapPointParam* param);         // 1108
  int Mirror(MirrorParam* param);              // 1118; refused for an axis of two equal points

  // The value text; its position is an offset from refPoint. It is drawn
  // in the dimension's colour.
  DText text;

 private:
  // GetBoundingRect with the geometry g worked out for this dimension.
  BoundingBox BoundingRectWith(const VirtCoordSystem& cs, const dimension::Geometry& g) const;
};

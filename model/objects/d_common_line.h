#pragma once
// The base of the line-like drawing objects (lines, circles, ellipses): a
// line width in millimetres and a line type, each following a group or
// holding an own value. Its records add the two value records after the
// common part of every object.

#include <cstddef>

#include "model/groups/grp_value.h"
#include "model/objects/d_object.h"

class DCommonLine : public DObject {
 public:
  DCommonLine() = default;
  DCommonLine(const DCommonLine& other) = default;

  void Write(DwgFile& file) const override;
  int Read(DwgFile& file) override;
  // Draws nothing; returns 1.
  int Draw(DrawEnv& env) const override;
  void StoreSize(size_t& size) const override;
  void Store(Vexa::MemoryWriter& out) const override;
  int Restore(Vexa::MemoryReader& in) override;
  // Visibility and colour, then the line width and the line type.
  void VisitGroupValues(GroupValueVisit visit) override;

  // The line type first: it fills the end of the object base's last word.
  GrpValue<char> lineType;  // property 257; a pen style, 0 solid
  GrpValue<double> width;   // property 256; millimetres, 0 the thinnest line
};

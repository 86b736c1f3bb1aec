#pragma once
// The document's holder of the colour, line width and line type that new
// objects receive. It is never part of a block and never stored in block
// records (its class id is -1); the document file keeps it in a section of
// its own.

#include <cstdint>

#include "model/groups/grp_value.h"
#include "model/objects/d_object.h"
#include "model/objects/object_descriptors.h"

class DefaultObject : public DObject {
 public:
  static constexpr int16_t ClassId = -1;

  // The object part, then the line width and the line type, each as a
  // group-or-own value record.
  void Write(DwgFile& file) const override;
  int Read(DwgFile& file) override;
  // Visibility and colour, then the line width and the line type.
  void VisitGroupValues(GroupValueVisit visit) override;

  GrpValue<double> width;   // property 256
  GrpValue<char> lineType;  // property 257
};

// Titled "Privzete lastnosti": the object part's groups, visibility and
// colour, and the line width and line type.
class DefaultObjectPD : public DObjectPropDesc {
 public:
  DefaultObjectPD();
};

// The descriptor, built at start-up after the object descriptors (whose
// property kinds it shares); null before and after.
DefaultObjectPD* DefaultObjectDescriptor();
void BuildDefaultObjectDescriptor();
void ReleaseDefaultObjectDescriptor();

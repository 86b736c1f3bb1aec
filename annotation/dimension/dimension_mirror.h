#pragma once
// Reflecting a dimension's fields in a line.

#include "annotation/dimension/dimension_data.h"
#include "model/vpt.h"

namespace dimension {

// Reflects source in the line through p and q into target: the reference
// point and the absolute ends move; an angular dimension's ends also swap
// roles (ends, extensions, extension-line lengths, which mark is visible),
// since reflection turns its arc the other way round. The other fields are
// copied. p and q must differ.
void MirrorFields(const DimensionData& source, const VPt& p, const VPt& q, DimensionData& target);

}  // namespace dimension

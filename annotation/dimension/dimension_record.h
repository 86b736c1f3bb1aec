#pragma once
// The dimension's own fields in its file and memory records: the same
// thirteen fields in the same order in both, 100 bytes, little-endian,
// without gaps. The value text's record follows them.

#include <cstddef>

#include "annotation/dimension/dimension_data.h"
#include "model/record_fields.h"

namespace dimension {

inline constexpr size_t RecordSize = 100;

template <class Out>
void WriteFields(Out& out, const DimensionData& d) {
  out.WriteValue(d.kind);
  WritePoint(out, d.refPoint);
  out.WriteValue(d.markKind);
  out.WriteValue(d.markSize);
  out.WriteValue(d.visibleMarks);
  WritePoint(out, d.end1);
  WritePoint(out, d.end2);
  out.WriteValue(d.extension1);
  out.WriteValue(d.extension2);
  out.WriteValue(d.extLineType);
  out.WriteValue(d.extLineOverhang);
  out.WriteValue(d.extLineLength1);
  out.WriteValue(d.extLineLength2);
}

// Values are taken as they are; drawing copes with any of them.
template <class In>
void ReadFields(In& in, DimensionData& d) {
  d.kind = in.template ReadValue<unsigned char>();
  d.refPoint = ReadPoint(in);
  d.markKind = in.template ReadValue<unsigned char>();
  d.markSize = in.template ReadValue<double>();
  d.visibleMarks = in.template ReadValue<unsigned char>();
  d.end1 = ReadPoint(in);
  d.end2 = ReadPoint(in);
  d.extension1 = in.template ReadValue<double>();
  d.extension2 = in.template ReadValue<double>();
  d.extLineType = in.template ReadValue<unsigned char>();
  d.extLineOverhang = in.template ReadValue<double>();
  d.extLineLength1 = in.template ReadValue<double>();
  d.extLineLength2 = in.template ReadValue<double>();
}

}  // namespace dimension

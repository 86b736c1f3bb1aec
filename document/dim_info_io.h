#pragma once
// The dimension defaults in [DimInfo], whose text keys carry the prefix
// "text_", and in the drawing file.

#include "document/text_info_io.h"
#include "model/defaults/dim_info.h"

namespace Info {

inline constexpr int DimInfoRecordSize = TextInfoRecordSize + 44;

// [DimInfo]; a missing key keeps the current value.
void ReadIni(DimInfo& dim);
void WriteIni(const DimInfo& dim);

// The drawing-file record: the text record, then the numbers field by
// field.
void WriteRecord(Vexa::UFile& file, const DimInfo& dim);
void ReadRecord(Vexa::UFile& file, DimInfo& dim);

}  // namespace Info

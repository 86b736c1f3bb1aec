/*
 * Moves the dimension defaults between the [DimInfo] settings section and the drawing-file record.
 * The embedded text defaults go through the text routines, under keys with the "text_" prefix in
 * the same section.
 */
#include "document/dim_info_io.h"

#include "document/ini_keys.h"
#include "model/ufile.h"

namespace Info {

namespace {

constexpr const char* kSection = "DimInfo";
constexpr const char* kTextPrefix = "text_";

}  // namespace

void ReadIni(DimInfo& dim) {
  // The empty prefix makes the dimension keys plain names, such as "precision".
  const IniKeys keys(kSection, "");
  keys.ReadInt("precision", dim.precision);
  keys.ReadInt("arrowType", dim.arrowType);
  keys.ReadDouble("arrowSize", dim.arrowSize);
  keys.ReadInt("extLineType", dim.extLineType);
  keys.ReadDouble("extLineOverhang", dim.extLineOverhang);
  keys.ReadDouble("offset", dim.offset);
  keys.ReadDouble("scaleNom", dim.scaleNom);
  keys.ReadDouble("scaleDen", dim.scaleDen);
  keys.ReadInt("cut", dim.cut);
  // The text defaults come last, from the same section, so "text_" keys cannot collide with the
  // plain dimension keys.
  ReadIni(dim.text, kSection, kTextPrefix);
}

void WriteIni(const DimInfo& dim) {
  const IniKeys keys(kSection, "");
  keys.WriteInt("precision", dim.precision);
  keys.WriteInt("arrowType", dim.arrowType);
  keys.WriteDouble("arrowSize", dim.arrowSize);
  keys.WriteInt("extLineType", dim.extLineType);
  keys.WriteDouble("extLineOverhang", dim.extLineOverhang);
  keys.WriteDouble("offset", dim.offset);
  keys.WriteDouble("scaleNom", dim.scaleNom);
  keys.WriteDouble("scaleDen", dim.scaleDen);
  keys.WriteInt("cut", dim.cut);
  WriteIni(dim.text, kSection, kTextPrefix);
}

// The text record comes first and then nine values. ReadRecord must take them in this order and at
// these widths, or every later field is misread.
void WriteRecord(Vexa::UFile& file, const DimInfo& dim) {
  WriteRecord(file, dim.text);
  file.WriteValue(dim.precision);
  file.WriteValue(dim.arrowType);
  file.WriteValue(dim.arrowSize);
  file.WriteValue(dim.extLineType);
  file.WriteValue(dim.extLineOverhang);
  file.WriteValue(dim.offset);
  file.WriteValue(dim.scaleNom);
  file.WriteValue(dim.scaleDen);
  file.WriteValue(dim.cut);
}

void ReadRecord(Vexa::UFile& file, DimInfo& dim) {
  ReadRecord(file, dim.text);
  // Four one-byte values (precision, arrow type, extension line type, cut) and five doubles follow
  // the text record. With 8-byte doubles that is 4 + 5 × 8 = 44 bytes, the amount
  // DimInfoRecordSize adds to the text record size.
  dim.precision = file.ReadValue<unsigned char>();
  dim.arrowType = file.ReadValue<unsigned char>();
  dim.arrowSize = file.ReadValue<double>();
  dim.extLineType = file.ReadValue<unsigned char>();
  dim.extLineOverhang = file.ReadValue<double>();
  dim.offset = file.ReadValue<double>();
  dim.scaleNom = file.ReadValue<double>();
  dim.scaleDen = file.ReadValue<double>();
  dim.cut = file.ReadValue<unsigned char>();
}

}  // namespace Info

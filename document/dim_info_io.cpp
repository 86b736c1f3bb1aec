#include "document/dim_info.h"

#include "document/ini_keys.h"
#include "model/ufile.h"

namespace Info {

namespace {

constexpr const char* kSection = "DimInfo";
constexpr const char* kTextPrefix = "text_";

}  // namespace

void DimInfo::ReadIni() {
  const IniKeys keys(kSection, "");
  keys.ReadInt("precision", precision);
  keys.ReadInt("arrowType", arrowType);
  keys.ReadDouble("arrowSize", arrowSize);
  keys.ReadInt("extLineType", extLineType);
  keys.ReadDouble("extLineOverhang", extLineOverhang);
  keys.ReadDouble("offset", offset);
  keys.ReadDouble("scaleNom", scaleNom);
  keys.ReadDouble("scaleDen", scaleDen);
  keys.ReadInt("cut", cut);
  text.ReadIni(kSection, kTextPrefix);
}

void DimInfo::WriteIni() const {
  const IniKeys keys(kSection, "");
  keys.WriteInt("precision", precision);
  keys.WriteInt("arrowType", arrowType);
  keys.WriteDouble("arrowSize", arrowSize);
  keys.WriteInt("extLineType", extLineType);
  keys.WriteDouble("extLineOverhang", extLineOverhang);
  keys.WriteDouble("offset", offset);
  keys.WriteDouble("scaleNom", scaleNom);
  keys.WriteDouble("scaleDen", scaleDen);
  keys.WriteInt("cut", cut);
  text.WriteIni(kSection, kTextPrefix);
}

void DimInfo::Write(Vexa::UFile& file) const {
  text.Write(file);
  file.WriteValue(precision);
  file.WriteValue(arrowType);
  file.WriteValue(arrowSize);
  file.WriteValue(extLineType);
  file.WriteValue(extLineOverhang);
  file.WriteValue(offset);
  file.WriteValue(scaleNom);
  file.WriteValue(scaleDen);
  file.WriteValue(cut);
}

void DimInfo::Read(Vexa::UFile& file) {
  text.Read(file);
  precision = file.ReadValue<unsigned char>();
  arrowType = file.ReadValue<unsigned char>();
  arrowSize = file.ReadValue<double>();
  extLineType = file.ReadValue<unsigned char>();
  extLineOverhang = file.ReadValue<double>();
  offset = file.ReadValue<double>();
  scaleNom = file.ReadValue<double>();
  scaleDen = file.ReadValue<double>();
  cut = file.ReadValue<unsigned char>();
}

}  // namespace Info

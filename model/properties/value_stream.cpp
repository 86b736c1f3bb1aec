#include "model/properties/value_stream.h"

#include "model/ufile.h"

bool WriteField(Vexa::UFile& file, char value) {
  file.WriteValue(value);
  return true;
}

bool WriteField(Vexa::UFile& file, int16_t value) {
  file.WriteValue(value);
  return true;
}

bool WriteField(Vexa::UFile& file, double value) {
  file.WriteValue(value);
  return true;
}

bool ReadField(Vexa::UFile& file, char& value) {
  value = file.ReadValue<char>();
  return true;
}

bool ReadField(Vexa::UFile& file, int16_t& value) {
  value = file.ReadValue<int16_t>();
  return true;
}

bool ReadField(Vexa::UFile& file, double& value) {
  value = file.ReadValue<double>();
  return true;
}

/*
 * Writes and reads each property value type as fixed-size fields through the file's WriteValue and
 * ReadValue, points as x then y and angles through WriteAngle and ReadAngle. Every function
 * returns true; a read or write that fails surfaces as the file's EOFException or WriteException
 * instead.
 */
#include "model/properties/value_stream.h"

#include "model/record_fields.h"
#include "model/ufile.h"
#include "model/vpt.h"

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

bool WriteField(Vexa::UFile& file, const VPt& value) {
  file.WriteValue(value.x);
  file.WriteValue(value.y);
  return true;
}

bool ReadField(Vexa::UFile& file, VPt& value) {
  value.x = file.ReadValue<double>();
  value.y = file.ReadValue<double>();
  return true;
}

bool WriteField(Vexa::UFile& file, const Angle& value) {
  WriteAngle(file, value);
  return true;
}

// value is assigned only once both doubles are read, so a read that throws leaves it as it was,
// unlike the point read above, which sets x before y is read.
bool ReadField(Vexa::UFile& file, Angle& value) {
  value = ReadAngle(file);
  return true;
}

#pragma once
// The file form of property values: little-endian, as many bytes as the
// type holds.

#include <cstdint>

class Angle;
class VPt;
namespace Vexa {
class UFile;
}

bool WriteField(Vexa::UFile& file, char value);
bool WriteField(Vexa::UFile& file, int16_t value);
bool WriteField(Vexa::UFile& file, double value);
bool WriteField(Vexa::UFile& file, const VPt& value);
// Degrees, then radians.
bool WriteField(Vexa::UFile& file, const Angle& value);
bool ReadField(Vexa::UFile& file, char& value);
bool ReadField(Vexa::UFile& file, int16_t& value);
bool ReadField(Vexa::UFile& file, double& value);
bool ReadField(Vexa::UFile& file, VPt& value);
bool ReadField(Vexa::UFile& file, Angle& value);

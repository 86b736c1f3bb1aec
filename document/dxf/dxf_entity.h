#pragma once
// The pairs of one DXF entity, collected before the object is made: reals
// and integers by group code, the names and the text. One record is reused
// for every entity, so reading allocates nothing per entity once its
// strings have grown.

#include <bitset>
#include <cstdint>
#include <string>

#include "document/dxf/dxf_pair_reader.h"
#include "model/vpt.h"

struct DxfEntity {
  static constexpr int NumberCodes = 80;  // codes 10 to 79 are kept

  // Reads pairs up to the next pair with code 0, which stays current; the
  // current pair on entry is the entity's name and is not read again. False
  // when the file ends first.
  bool ReadFrom(DxfPairReader& pairs);

  bool Has(int code) const { return code >= 0 && code < NumberCodes && has[code]; }
  double Real(int code, double fallback = 0) const { return Has(code) ? number[code] : fallback; }
  int32_t Int(int code, int32_t fallback = 0) const {
    return Has(code) ? static_cast<int32_t>(number[code]) : fallback;
  }
  // The point of codes 10 + n and 20 + n; a missing coordinate is 0.
  VPt Point(int n) const { return VPt(Real(10 + n), Real(20 + n)); }
  bool HasPoint(int n) const { return Has(10 + n) && Has(20 + n); }
  // The extrusion is (0, 0, -1): the entity is mirrored in x.
  bool Mirrored() const { return extrusion[2] < 0 && extrusion[0] == 0 && extrusion[1] == 0; }
  // Whether a real of the code came but was not a usable number.
  bool Bad(int code) const { return code >= 0 && code < NumberCodes && bad[code]; }

  std::bitset<NumberCodes> has;
  std::bitset<NumberCodes> bad;
  double number[NumberCodes] = {};
  bool hasColor = false;
  int32_t color = 0;
  double extrusion[3] = {0, 0, 1};  // 210, 220, 230
  std::string text;      // 1
  std::string name;      // 2
  std::string lineType;  // 6
  std::string layer;     // 8
};

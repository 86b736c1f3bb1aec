#pragma once
// File and memory forms of the geometry values that object records share.
// They serve Vexa::UFile and the memory records alike.

#include "model/angle.h"
#include "model/vpt.h"

// x, then y.
template <class Out>
void WritePoint(Out& out, const VPt& p) {
  out.WriteValue(p.x);
  out.WriteValue(p.y);
}

template <class In>
VPt ReadPoint(In& in) {
  const double x = in.template ReadValue<double>();
  const double y = in.template ReadValue<double>();
  return VPt(x, y);
}

// Files: degrees, then radians, both read back as written.
template <class Out>
void WriteAngle(Out& out, const Angle& angle) {
  out.WriteValue(angle.Degrees());
  out.WriteValue(angle.Radians());
}

template <class In>
Angle ReadAngle(In& in) {
  const double degrees = in.template ReadValue<double>();
  const double radians = in.template ReadValue<double>();
  return Angle::FromParts(degrees, radians);
}

// Memory records: the radians alone; the degrees are derived again.
template <class Out>
void StoreAngle(Out& out, const Angle& angle) {
  out.WriteValue(angle.Radians());
}

template <class In>
Angle RestoreAngle(In& in) {
  return Angle(in.template ReadValue<double>(), false);
}

#pragma once
// The undefined form of each property value type: a value that differs
// among the selected objects or has not been given yet. Rows show it as an
// empty cell and never apply it.

#include <cfloat>
#include <cstdint>

#include "model/angle.h"
#include "model/vexa_string.h"
#include "model/vpt.h"

class XBlock;

template <class T>
T UndefinedValue();

template <>
inline int16_t UndefinedValue<int16_t>() { return -1; }
// A byte chosen from a list, or a line type.
template <>
inline char UndefinedValue<char>() { return static_cast<char>(0xFF); }
// Compared exactly.
template <>
inline double UndefinedValue<double>() { return DBL_MIN; }
// Points and angles: the first double (x, degrees).
template <>
inline VPt UndefinedValue<VPt>() { return VPt(DBL_MIN, 0.0); }
template <>
inline Angle UndefinedValue<Angle>() { return Angle(DBL_MIN, true); }
template <>
inline XBlock* UndefinedValue<XBlock*>() { return nullptr; }
// Texts: the empty string (a null string counts as empty).
template <>
inline Vexa::String UndefinedValue<Vexa::String>() { return Vexa::String(); }

template <class T>
bool IsUndefined(const T& value) {
  return value == UndefinedValue<T>();
}
inline bool IsUndefined(const VPt& value) { return value.x == DBL_MIN; }
inline bool IsUndefined(const Vexa::String& value) { return value.IsEmpty(); }

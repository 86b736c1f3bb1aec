#pragma once
// Angles and the point that geometry code uses everywhere. Constant
// expressions, so they exist before any drawing object is built.

#include "model/angle.h"
#include "model/vpt.h"

inline constexpr Angle Angle0(0.0, true);
inline constexpr Angle Angle90(90.0, true);
inline constexpr Angle Angle180(180.0, true);
inline constexpr Angle Angle270(270.0, true);
inline constexpr Angle Angle360(360.0, true);
inline constexpr VPt ZeroPt;

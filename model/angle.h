#pragma once
// An angle kept in degrees and radians at once; positive angles turn
// counter-clockwise. Nothing normalises unless it says so.

#include <cmath>
#include <numbers>

#include "model/vpt.h"

class Angle {
 public:
  constexpr Angle() = default;
  // From degrees when inDegrees is true, else from radians.
  constexpr Angle(double value, bool inDegrees)
      : degrees_(inDegrees ? value : value * 180.0 / std::numbers::pi),
        radians_(inDegrees ? value * std::numbers::pi / 180.0 : value) {}

  // Both values as given, for records that store both: neither is derived
  // from the other, so a read keeps them bit for bit.
  static constexpr Angle FromParts(double degrees, double radians) { return Both(degrees, radians); }

  void SetDegrees(double degrees) { *this = Angle(degrees, true); }
  void SetRadians(double radians) { *this = Angle(radians, false); }

  constexpr double Degrees() const { return degrees_; }
  constexpr double Radians() const { return radians_; }
  double Sin() const { return std::sin(radians_); }
  double Cos() const { return std::cos(radians_); }

  // Brings the angle into [0, 360]; 360 stays 360, a non-finite angle is
  // left as it is.
  Angle& Normalize();

  // Whether this angle lies in the sector from start counter-clockwise to
  // end. This angle is compared as given; start and end are normalised
  // (a start of 360 counts as 0). An empty sector (start = end) holds nothing.
  bool IsBetween(Angle start, Angle end) const;
  static bool IsBetween(const Angle& a, const Angle& start, const Angle& end) {
    return a.IsBetween(start, end);
  }

  // target := source, negated when it is below 0 degrees.
  static void AssignAbsolute(Angle& target, const Angle& source) { target = source.degrees_ < 0.0 ? -source : source; }

  // Direction of a vector in [0, 2 pi); the zero vector gives 0.
  static Angle OfVector(const VPt& v);
  // Direction of p seen from base.
  static Angle OfDirection(const VPt& p, const VPt& base) { return OfVector(p - base); }

  constexpr Angle operator+(const Angle& o) const {
    return Both(degrees_ + o.degrees_, radians_ + o.radians_);
  }
  constexpr Angle operator-(const Angle& o) const {
    return Both(degrees_ - o.degrees_, radians_ - o.radians_);
  }
  constexpr Angle operator-() const { return Both(-degrees_, -radians_); }
  constexpr Angle& operator+=(const Angle& o) { return *this = *this + o; }
  constexpr Angle& operator-=(const Angle& o) { return *this = *this - o; }
  constexpr Angle operator/(double d) const { return Both(degrees_ / d, radians_ / d); }

  // Comparisons look at the degrees only, exactly.
  constexpr bool operator==(const Angle& o) const { return degrees_ == o.degrees_; }
  constexpr bool operator<(const Angle& o) const { return degrees_ < o.degrees_; }
  constexpr bool operator<=(const Angle& o) const { return degrees_ <= o.degrees_; }
  constexpr bool operator>(const Angle& o) const { return degrees_ > o.degrees_; }
  constexpr bool operator>=(const Angle& o) const { return degrees_ >= o.degrees_; }

 private:
  // Arithmetic acts on both members, so they keep their own rounding.
  static constexpr Angle Both(double degrees, double radians) {
    Angle a;
    a.degrees_ = degrees;
    a.radians_ = radians;
    return a;
  }

  double degrees_ = 0.0;
  double radians_ = 0.0;
};

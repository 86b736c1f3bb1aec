/*
 * Checks Angle, which holds a value in both degrees and radians: conversion on construction,
 * arithmetic that never normalises, exact comparisons by degrees, Normalize, sector tests and
 * vector directions. Normalize is compared bit for bit against a loop form on ordinary inputs and
 * checked separately on inputs where the loop form cannot finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "model/angle.h"
#include "model/geometry_constants.h"

namespace {

// The true flag means degrees, as the construction test shows by reading -450 back from Degrees.
double Normalized(double degrees) { return Angle(degrees, true).Normalize().Degrees(); }

// The rule the closed form must reproduce bit for bit on ordinary angles.
double NormalizedByLoop(double d) {
  while (d < 0) d += 360;
  while (d > 360) d -= 360;
  // 360 stays 360 because only values above it are reduced, while -360 climbs to 0; for example
  // 725 becomes 365 and then 5.
  return d;
}

}  // namespace

TEST(Angle, ConstructionConvertsBetweenUnitsWithoutNormalising) {
  // The value is kept as given: -450 degrees gives -2.5π radians, not 270 degrees.
  const Angle a(-450.0, true);
  EXPECT_EQ(a.Degrees(), -450.0);
  EXPECT_DOUBLE_EQ(a.Radians(), -2.5 * std::numbers::pi);

  const Angle r(3 * std::numbers::pi, false);
  EXPECT_DOUBLE_EQ(r.Degrees(), 540.0);

  Angle s;
  s.SetDegrees(90.0);
  EXPECT_DOUBLE_EQ(s.Radians(), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(s.Sin(), 1.0);
  s.SetRadians(std::numbers::pi);
  EXPECT_DOUBLE_EQ(s.Degrees(), 180.0);
}

TEST(Angle, ArithmeticActsOnBothMembers) {
  Angle a = Angle(350.0, true) + Angle(20.0, true);
  EXPECT_EQ(a.Degrees(), 370.0);  // not normalised
  EXPECT_DOUBLE_EQ(a.Radians(), 370.0 * std::numbers::pi / 180.0);
  a -= Angle(400.0, true);
  EXPECT_EQ(a.Degrees(), -30.0);
  // NEAR, because radians built by adding and subtracting pick up rounding that the degree values
  // do not.
  EXPECT_NEAR(a.Radians(), -std::numbers::pi / 6, 1e-12);
  const Angle negated = -Angle(400.0, true);
  EXPECT_EQ(negated.Degrees(), -400.0);  // not normalised
  EXPECT_EQ(negated.Radians(), -Angle(400.0, true).Radians());
  const Angle half = Angle(90.0, true) / 2;
  EXPECT_EQ(half.Degrees(), 45.0);
  EXPECT_DOUBLE_EQ(half.Radians(), std::numbers::pi / 4);
}

TEST(Angle, ComparisonsUseDegreesExactly) {
  // No tolerance: 89.999999 is below 90 and 90.0000001 is not equal to it.
  EXPECT_EQ(Angle(std::numbers::pi, false), Angle180);
  EXPECT_LT(Angle(89.999999, true), Angle90);
  EXPECT_LE(Angle90, Angle(90.0, true));
  EXPECT_GT(Angle360, Angle270);
  EXPECT_FALSE(Angle(90.0000001, true) == Angle90);
}

TEST(Angle, NormalizeBringsIntoZeroTo360) {
  // Positive multiples of 360 end on 360 and non-positive ones on 0, so 720 gives 360 while -720
  // gives 0.
  const struct {
    double in, out;
  } cases[] = {{-90, 270}, {720, 360}, {360, 360}, {0, 0}, {-360, 0}, {-720, 0},
               {725, 5},   {-1, 359}, {359.5, 359.5}, {1080.25, 0.25}};
  for (const auto& c : cases) EXPECT_EQ(Normalized(c.in), c.out) << c.in;

  Angle a(-90.0, true);
  a.Normalize();
  // Normalize updates the radians as well as the degrees.
  EXPECT_DOUBLE_EQ(a.Radians(), 1.5 * std::numbers::pi);
}

TEST(Angle, NormalizeMatchesRepeatedStepsBitForBit) {
  // -1e-20 plus 360 rounds to exactly 360, and the closed form must give that same 360 rather than
  // a value just below it.
  const double inputs[] = {-0.1, -1000.1, 1000.1, 12345.678, -98765.4321, 360.0000001,
                           -1e-20, 1e7 + 0.3, -1e-300, 719.9999999999999};
  for (double d : inputs) EXPECT_EQ(Normalized(d), NormalizedByLoop(d)) << d;
}

TEST(Angle, NormalizeEndsOnHugeAndNonFiniteAngles) {
  const double inf = std::numeric_limits<double>::infinity();
  // For infinities the loop form never ends, since inf - 360 is still inf, so Normalize must
  // return them unchanged and pass NaN through.
  EXPECT_EQ(Normalized(inf), inf);
  EXPECT_EQ(Normalized(-inf), -inf);
  EXPECT_TRUE(std::isnan(Normalized(std::numeric_limits<double>::quiet_NaN())));

  // Here too 1e300 - 360 equals 1e300, so only the 0..360 range is checked.
  const double huge = Normalized(1e300);
  EXPECT_GE(huge, 0.0);
  EXPECT_LE(huge, 360.0);
  const double hugeNegative = Normalized(-1e300);
  EXPECT_GE(hugeNegative, 0.0);
  EXPECT_LE(hugeNegative, 360.0);
}

TEST(Angle, IsBetweenWalksTheSectorCounterClockwise) {
  // A sector runs counter-clockwise from start to end with both ends included, so 300..20 holds
  // 350, 0 and both bounds but not 30. 40..40 holds nothing. Bounds past a full turn act like
  // their normalised values, so 720..370 holds 10 but not 11, while the tested angle 370 is not
  // inside 0..90.
  const struct {
    double a, start, end;
    bool inside;
  } cases[] = {
      {350, 300, 20, true},  {30, 300, 20, false}, {0, 300, 20, true},   {300, 300, 20, true},
      {20, 300, 20, true},   {45, 0, 90, true},    {90, 0, 90, true},    {91, 0, 90, false},
      {40, 40, 40, false},   {0, 40, 40, false},   {45, 360, 90, true},  {0, 360, 90, true},
      {270, 360, 90, false}, {45, -360, 90, true}, {200, -90, 90, false}, {300, -90, 90, true},
      {360, 0, 360, true},   {11, 720, 370, false}, {10, 720, 370, true}, {370, 0, 90, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Angle(c.a, true).IsBetween(Angle(c.start, true), Angle(c.end, true)), c.inside)
        << c.a << " in " << c.start << ".." << c.end;
  }
}

TEST(Angle, DirectionOfVectorLiesInZeroToTwoPi) {
  // The zero vector gives 0, a -0.0 component never yields -π or 2π, and (1,-1) gives 1.75π rather
  // than -π/4.
  const struct {
    VPt v;
    double radians;
  } cases[] = {{{0, 0}, 0.0},       {{1, 0}, 0.0},        {{0, 1}, std::numbers::pi / 2},
               {{-1, 0}, std::numbers::pi},      {{0, -1}, 1.5 * std::numbers::pi}, {{1, -1}, 1.75 * std::numbers::pi},
               {{-0.0, 0.0}, 0.0},  {{-1, -0.0}, std::numbers::pi}};
  for (const auto& c : cases) {
    const Angle a = Angle::OfVector(c.v);
    EXPECT_DOUBLE_EQ(a.Radians(), c.radians) << c.v.x << "," << c.v.y;
    EXPECT_DOUBLE_EQ(a.Degrees(), c.radians * 180.0 / std::numbers::pi);
  }
  // 90 degrees here means the direction of (0,5), the first point minus the second; identical
  // points give 0, like the zero vector.
  EXPECT_DOUBLE_EQ(Angle::OfDirection(VPt(5, 7), VPt(5, 2)).Degrees(), 90.0);
  EXPECT_EQ(Angle::OfDirection(VPt(5, 7), VPt(5, 7)).Degrees(), 0.0);
}

TEST(Angle, ConstantsHoldTheirAngles) {
  EXPECT_EQ(Angle0.Degrees(), 0.0);
  EXPECT_EQ(Angle270.Degrees(), 270.0);
  EXPECT_DOUBLE_EQ(Angle360.Radians(), 2 * std::numbers::pi);
  EXPECT_EQ(ZeroPt, VPt());
}

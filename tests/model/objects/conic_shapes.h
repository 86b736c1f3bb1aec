/*
 * Builds test shapes and operation records. MakeCircle and MakeEllipse set every field of a circle
 * or ellipse from degrees. JoinParam, FilletParam and ChamferParams fill the pick, other-object
 * and output members of the join, fillet and chamfer records. Those records store the pointers
 * they are given, so the values pointed to must outlive each call.
 */
#pragma once
// Circles and ellipses for the operation tests, and the points that the
// tests compare: an arc's end points and the point at a polar angle.

#include <gtest/gtest.h>

#include <cmath>

#include "model/conic/parametric_angle.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/pairs/pair_params.h"

// All angles are in degrees. By default the arc is the whole circle from 0 to 360, with cutOut 0.
inline DCircle MakeCircle(VPt centre, double radius, double start = 0, double end = 360, char cutOut = 0) {
  DCircle circle;
  circle.centre = centre;
  circle.radius = radius;
  circle.start = Angle(start, true);
  circle.end = Angle(end, true);
  circle.cutOut = cutOut;
  return circle;
}

inline DEllipse MakeEllipse(VPt centre, double a, double b, double rotation, double start = 0, double end = 360,
                            char cutOut = 0) {
  DEllipse ellipse;
  ellipse.centre = centre;
  ellipse.a = a;
  ellipse.b = b;
  ellipse.rotation = Angle(rotation, true);
  ellipse.start = Angle(start, true);
  ellipse.end = Angle(end, true);
  ellipse.cutOut = cutOut;
  return ellipse;
}

// The circle's angle serves directly as the direction from the centre.
inline VPt PointAt(const DCircle& c, const Angle& angle) {
  return VPt(c.centre.x + c.radius * angle.Cos(), c.centre.y + c.radius * angle.Sin());
}

inline VPt PointAt(const DEllipse& e, const Angle& polar) {
  // The polar angle is first converted by ParametricAngle. The point on the axes is then rotated
  // by rotation and moved to the centre.
  const double t = ParametricAngle(polar, e.a, e.b);
  const double x = e.a * std::cos(t), y = e.b * std::sin(t);
  return VPt(e.centre.x + x * e.rotation.Cos() - y * e.rotation.Sin(),
             e.centre.y + x * e.rotation.Sin() + y * e.rotation.Cos());
}

// The tolerance defaults to 1e-9; a caller needing an exact match passes 0.
inline void ExpectPoint(const VPt& actual, const VPt& expected, const char* id, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << id;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << id;
}

// The records of the two-object edits, as the commands fill them.
inline PairEditParam JoinParam(VPt* pick1, VPt* pick2, DObject* other, VPt* point) {
  PairEditParam param;
  param.pick1 = pick1;
  param.pick2 = pick2;
  param.other = other;
  param.point = point;
  return param;
}

inline RoundParam FilletParam(VPt* pick1, VPt* pick2, DObject* other, DCircle* arc) {
  RoundParam param;
  param.pick1 = pick1;
  param.pick2 = pick2;
  param.other = other;
  param.arc = arc;
  return param;
}

inline ChamferParam ChamferParams(VPt* pick1, VPt* pick2, DObject* other, DLine* chamfer, Angle* angle,
                                  double distance) {
  ChamferParam param;
  param.pick1 = pick1;
  param.pick2 = pick2;
  param.other = other;
  param.chamfer = chamfer;
  param.angle = angle;
  param.distance = distance;
  return param;
}

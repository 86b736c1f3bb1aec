/*
 * Handles an ellipse or elliptic arc the way the circle is handled: the unit circle, turned by the
 * rotation, scaled by a and b and offset to the centre, forms the local system. The box, distance
 * and drawing pass that system to the shared conic helpers. The quick test and the reach treat the
 * ellipse as the circle of radius max(|a|, |b|) around its centre, which contains it. Records
 * carry DCommonLine's part, then centre, a, b, rotation, start, end, cutOut and chord, and readers
 * must take them in that order.
 */
#include "model/objects/d_ellipse.h"

#include <algorithm>
#include <cmath>

#include "model/conic/conic_arc_drawing.h"
#include "model/conic/conic_arc_measure.h"
#include "model/conic/ellipse_scaling.h"
#include "model/conic/parametric_angle.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/objects/conic_object_box.h"
#include "model/record_fields.h"

VirtCoordSystem DEllipse::LocalSystem() const {
  VirtCoordSystem local;
  local.SetRotation(rotation);
  local.scaleX = a;
  local.scaleY = b;
  local.offset = centre;
  return local;
}

// The :: prefix calls the free function of the same name, not this member.
double DEllipse::ParametricAngle(const Angle& polar) const { return ::ParametricAngle(polar, a, b); }

void DEllipse::NormalizeAngles() { NormalizeEllipseAngles(&rotation, &start, &end); }

BoundingBox DEllipse::GetBoundingRect(const VirtCoordSystem& cs) const {
  return ConicObjectBox(cs, LocalSystem(), start, end, cutOut, *width.Value());
}

double DEllipse::Distance(const VirtCoordSystem& cs, const VPt& point) const {
  const VirtCoordSystem local = LocalSystem();
  return ConicArcDistance(cs, point, &local, start, end, cutOut, chord, *width.Value());
}

bool DEllipse::MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double radius) const {
  // Example: a = 3 and b = −5 test against a circle of radius 5 that holds every point of the
  // ellipse. A false answer for that circle therefore also holds for the real curve.
  return ConicMayLieWithin(cs, centre, std::fmax(std::fabs(a), std::fabs(b)), *width.Value(), point, radius);
}

ObjectReach DEllipse::ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>&) const {
  return ConicReach(cs, centre, std::fmax(std::fabs(a), std::fabs(b)), *width.Value());
}

PixelInk DEllipse::InkBelowAPixel(const DrawEnv& env) const {
  // Passes both semi-axes separately, where the circle passes its radius twice.
  return ConicInkBelowAPixel(env, centre, a, b, *width.Value());
}

int DEllipse::Draw(DrawEnv& env) const {
  const VirtCoordSystem local = LocalSystem();
  DrawConicArc(env, &local, start, end, cutOut, chord, *width.Value(), *lineType.Value(), color);
  return 1;
}

void DEllipse::Write(DwgFile& file) const {
  DCommonLine::Write(file);
  WritePoint(file, centre);
  file.WriteValue(a);
  file.WriteValue(b);
  WriteAngle(file, rotation);
  WriteAngle(file, start);
  WriteAngle(file, end);
  file.WriteValue(cutOut);
  file.WriteValue(chord);
}

int DEllipse::Read(DwgFile& file) {
  const int result = DCommonLine::Read(file);
  centre = ReadPoint(file);
  a = file.ReadValue<double>();
  b = file.ReadValue<double>();
  rotation = ReadAngle(file);
  start = ReadAngle(file);
  end = ReadAngle(file);
  cutOut = file.ReadValue<char>();
  chord = file.ReadValue<char>();
  return result;
}

void DEllipse::StoreSize(size_t& size) const {
  DCommonLine::StoreSize(size);
  // Counts, in Store's order, two doubles for the centre, then a and b, one double for each of the
  // three angles, and the two flag bytes.
  size += 2 * sizeof(double) + sizeof(a) + sizeof(b) + 3 * sizeof(double) + sizeof(cutOut) + sizeof(chord);
}

void DEllipse::Store(Vexa::MemoryWriter& out) const {
  DCommonLine::Store(out);
  WritePoint(out, centre);
  out.WriteValue(a);
  out.WriteValue(b);
  StoreAngle(out, rotation);
  StoreAngle(out, start);
  StoreAngle(out, end);
  out.WriteValue(cutOut);
  out.WriteValue(chord);
}

int DEllipse::Restore(Vexa::MemoryReader& in) {
  const int result = DCommonLine::Restore(in);
  centre = ReadPoint(in);
  a = in.ReadValue<double>();
  b = in.ReadValue<double>();
  rotation = RestoreAngle(in);
  start = RestoreAngle(in);
  end = RestoreAngle(in);
  cutOut = in.ReadValue<char>();
  chord = in.ReadValue<char>();
  return result;
}

DrawCost DEllipse::CostToDraw() const {
  // At most the circle about the larger axis.
  const double length = 2 * M_PI * std::max(std::fabs(a), std::fabs(b));
  const double* wide = width.Value();
  return DrawCost{2, 1, length, wide ? length * std::fabs(*wide) : 0};
}

/*
 * Gives a circle or arc its geometry, drawing and records by treating it as the unit circle scaled
 * by the radius and moved to the centre. That local system is passed, with the arc angles, the
 * cut-out and chord flags and the effective line width, to the shared conic helpers. MayLieWithin,
 * ReachOf and InkBelowAPixel use only the centre, radius and width, so they cover the whole circle
 * even for a short arc. The file and memory records both follow DCommonLine's part with centre,
 * radius, start, end, cutOut and chord, and each reader must take them in that order.
 */
#include "model/objects/d_circle.h"

#include <cmath>

#include "model/conic/conic_arc_drawing.h"
#include "model/conic/conic_arc_measure.h"
#include "model/memory_record.h"
#include "model/obj_file.h"
#include "model/objects/conic_object_box.h"
#include "model/record_fields.h"

VirtCoordSystem DCircle::LocalSystem() const {
  VirtCoordSystem local;
  local.scaleX = radius;
  local.scaleY = radius;
  local.offset = centre;
  return local;
}

BoundingBox DCircle::GetBoundingRect(const VirtCoordSystem& cs) const {
  return ConicObjectBox(cs, LocalSystem(), start, end, cutOut, *width.Value());
}

double DCircle::Distance(const VirtCoordSystem& cs, const VPt& point) const {
  const VirtCoordSystem local = LocalSystem();
  return ConicArcDistance(cs, point, &local, start, end, cutOut, chord, *width.Value());
}

bool DCircle::MayLieWithin(const VirtCoordSystem& cs, const VPt& point, double within) const {
  return ConicMayLieWithin(cs, centre, radius, *width.Value(), point, within);
}

ObjectReach DCircle::ReachOf(const VirtCoordSystem& cs, std::vector<const DBlock*>&) const {
  return ConicReach(cs, centre, radius, *width.Value());
}

PixelInk DCircle::InkBelowAPixel(const DrawEnv& env) const {
  return ConicInkBelowAPixel(env, centre, radius, radius, *width.Value());
}

int DCircle::Draw(DrawEnv& env) const {
  const VirtCoordSystem local = LocalSystem();
  DrawConicArc(env, &local, start, end, cutOut, chord, *width.Value(), *lineType.Value(), color);
  return 1;
}

void DCircle::Write(DwgFile& file) const {
  DCommonLine::Write(file);
  WritePoint(file, centre);
  file.WriteValue(radius);
  WriteAngle(file, start);
  WriteAngle(file, end);
  file.WriteValue(cutOut);
  file.WriteValue(chord);
}

int DCircle::Read(DwgFile& file) {
  const int result = DCommonLine::Read(file);
  centre = ReadPoint(file);
  radius = file.ReadValue<double>();
  start = ReadAngle(file);
  end = ReadAngle(file);
  cutOut = file.ReadValue<char>();
  chord = file.ReadValue<char>();
  return result;
}

void DCircle::StoreSize(size_t& size) const {
  DCommonLine::StoreSize(size);
  // Counts the fields that Store adds after the base part: two doubles for the centre, the radius,
  // one double for each of the two angles and the two flag bytes. A change to Store needs the same
  // change here.
  size += 2 * sizeof(double) + sizeof(radius) + 2 * sizeof(double) + sizeof(cutOut) + sizeof(chord);
}

void DCircle::Store(Vexa::MemoryWriter& out) const {
  DCommonLine::Store(out);
  WritePoint(out, centre);
  out.WriteValue(radius);
  StoreAngle(out, start);
  StoreAngle(out, end);
  out.WriteValue(cutOut);
  out.WriteValue(chord);
}

int DCircle::Restore(Vexa::MemoryReader& in) {
  const int result = DCommonLine::Restore(in);
  centre = ReadPoint(in);
  radius = in.ReadValue<double>();
  start = RestoreAngle(in);
  end = RestoreAngle(in);
  cutOut = in.ReadValue<char>();
  chord = in.ReadValue<char>();
  return result;
}

DrawCost DCircle::CostToDraw() const {
  // The whole circle: an arc takes no more.
  const double length = 2 * M_PI * std::fabs(radius);
  const double* wide = width.Value();
  // Example: radius 5 and width 0.5 give a length of 2π·5 ≈ 31.42 and 31.42 · 0.5 ≈ 15.71 for the
  // last field. With no width value the last field is 0, and fabs keeps a negative radius or width
  // from giving negative costs.
  return DrawCost{2, 1, length, wide ? length * std::fabs(*wide) : 0};
}

#pragma once
// The visible geometry of a dimension, derived from its fields: the
// dimension line (a segment, or an arc around the reference point), the
// extension lines and the marks. Drawing, picking, extents, end-point
// snapping and the exports all build on these functions. Points are
// absolute, in the dimension's block coordinates.

#include <array>

#include "annotation/dimension/dimension_data.h"
#include "model/vpt.h"

namespace dimension {

// Extension lines shorter than this (in magnitude) are not there.
inline constexpr double MinExtLineLength = 1e-6;

struct ExtensionLine {
  bool exists = false;
  VPt outer;  // beyond the dimension line by the overhang
  VPt inner;  // towards the measured object
};

struct Geometry {
  bool angular = false;
  std::array<VPt, 2> ends;  // the unextended ends A1, A2: the marks' tips
  VPt lineStart;            // S1: A1 drawn on by extension1 (along the arc for angular kinds)
  VPt lineEnd;              // S2
  // Angular: the arc around the reference point, counter-clockwise from
  // arcStart to arcEnd (radians, not normalised).
  double radius = 0;
  double arcStart = 0;
  double arcEnd = 0;
  std::array<ExtensionLine, 2> extensionLines;
};

Geometry Compute(const DimensionData& d);

// Linear marks point along the dimension line when drawn (and exported),
// but across it, turned by 90 degrees, when picked; the box holds both.
enum class MarkUse { Drawing, Extents };

struct Mark {
  bool exists = false;
  unsigned char kind = 0;  // DimensionData::markKind
  VPt tip;                 // the end of the dimension line
  double direction = 0;    // radians, from the tip into the mark
  // Arrows: the wings W and W' (first mark: W at direction + 5 degrees);
  // tick: its ends T and T'.
  VPt a;
  VPt b;
  double radius = 0;  // circle
};

// Mark 0 (first) or 1 (second) of the geometry g of d.
Mark ComputeMark(const DimensionData& d, const Geometry& g, int index, MarkUse use);

// The end point offered for snapping nearest to p: of S1, S2 and the ends
// of the existing extension lines, earlier ones winning ties, finite ones
// only. p itself when none is finite.
VPt NearestEndPoint(const Geometry& g, const VPt& p);

// The counter-clockwise sweep of the arc in degrees, in [0, 360]: what
// the arc covers, however its ends map to pixels.
double ArcSweepDegrees(const Geometry& g);

}  // namespace dimension

#pragma once
// The chord approximation of arcs: a chain of straight chords of 5 degrees
// of the arc's parameter, the last one shorter. The vertices live inside
// the generator (no allocation), so the solvers can run per mouse move.
//
// Angles are free doubles (they come from files): they are brought into
// one turn, a sweep beyond one turn is one turn, and a non-finite angle
// gives no chords.

#include <array>

#include "model/isect/conic_arc.h"
#include "model/vpt.h"

class DBlock;

class ArcChords {
 public:
  static constexpr int kMaxChords = 72;
  static constexpr double kStep = 0.08726646259971647;  // 5 degrees

  // A circular arc of radius r from start to end (radians, counter-
  // clockwise; end < start wraps once).
  static ArcChords Circle(const VPt& centre, double r, double start, double end);
  // An elliptic arc from polar angle start to end (radians), turned by
  // rotation (radians). End at 2 pi or more past start is the whole ellipse.
  static ArcChords Ellipse(const VPt& centre, double a, double b, double rotation, double start, double end);
  // The chords of the object's arc.
  static ArcChords Of(const ConicArc& arc);

  int Count() const { return count_; }
  // Chord i runs from Vertex(i) to Vertex(i + 1); for a whole arc the last
  // vertex is the first, bit for bit.
  const VPt& Vertex(int i) const { return vertices_[i]; }

  // The chords and, at each end of an open arc, one chord of the curve
  // beyond it: chord -1 ends at the start, chord Count() begins at the end.
  // A crossing at an arc's end can lie just off its own chords (they stand
  // inside the curve), but never off these. Chords From(i) to To(i) for i
  // in [ExtendedBegin(), ExtendedEnd()); a whole or empty arc has no more.
  int ExtendedBegin() const { return open_ ? -1 : 0; }
  int ExtendedEnd() const { return open_ ? count_ + 1 : count_; }
  bool IsBeyondEnds(int i) const { return i < 0 || i >= count_; }
  const VPt& From(int i) const { return i < 0 ? beforeStart_ : vertices_[i]; }
  const VPt& To(int i) const { return i >= count_ ? afterEnd_ : vertices_[i + 1]; }

 private:
  // Chords of the conic of parametric angles from t to t + sweep.
  ArcChords(const VPt& centre, double a, double b, double rotation, double t, double sweep);

  std::array<VPt, kMaxChords + 1> vertices_;
  int count_ = 0;
  bool open_ = false;
  VPt beforeStart_;
  VPt afterEnd_;
};

// The chords as DLines (visibility own 1, live) appended to the block.
void ApproximateArc(DBlock* block, const VPt& centre, double r, double start, double end);
void ApproximateEllipseArc(DBlock* block, const VPt& centre, double a, double b, double rotation, double start,
                           double end);

/*
 * Builds the chord chain of circular and elliptic arcs and turns it into DLine objects. Circle and
 * Ellipse normalise the free angles that come from files, converting an ellipse's polar angles to
 * parametric ones. They then hand the private constructor a start t and a sweep of at most one
 * turn. The constructor samples the conic every kStep and, for an open arc, one extra point past
 * each end. Of chooses between the two by IsCircle, and the Approximate functions append one DLine
 * per chord.
 */
#include "model/isect/arc_chords.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/objects/d_block.h"
#include "model/objects/d_line.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Into [0, 2 pi).
double OneTurn(double radians) {
  double r = std::fmod(radians, kTwoPi);
  if (r < 0.0) r += kTwoPi;
  // fmod of a tiny negative value plus 2 pi can round to exactly 2 pi; that case is folded to 0 to
  // keep the range half-open.
  return r >= kTwoPi ? 0.0 : r;
}

// The parametric angle of the ellipse point at the polar angle, in [0, 2 pi).
double Parametric(double polar, double a, double b) {
  // The point (a cos t, b sin t) has polar angle atan2(b sin t, a cos t); solving for t gives
  // atan2(a sin polar, b cos polar).
  return OneTurn(std::atan2(a * std::sin(polar), b * std::cos(polar)));
}

}  // namespace

ArcChords::ArcChords(const VPt& centre, double a, double b, double rotation, double t, double sweep) {
  // A zero, negative or NaN sweep leaves count 0 and open false: no chords and no extensions.
  if (!(sweep > 0.0)) return;
  // Example: a 90 degree sweep is exactly 18 steps, and the 1e-9 keeps a rounded 18.0000000001
  // from making a 19th chord; a full turn gives 72.
  count_ = static_cast<int>(std::ceil(sweep / kStep - 1e-9));
  count_ = std::clamp(count_, 1, kMaxChords);
  // As ConicArc::At, with the rotation's cosine and sine taken once: the
  // boundary search makes chords of thousands of arcs at a time.
  const double c = std::cos(rotation), s = std::sin(rotation);
  const auto at = [&](double u) {
    const double x = a * std::cos(u), y = b * std::sin(u);
    return VPt(centre.x + x * c - y * s, centre.y + x * s + y * c);
  };
  // Vertices are kStep apart up to count - 1, and the last one sits at the true end, so only the
  // final chord can be shorter.
  for (int k = 0; k < count_; ++k) vertices_[k] = at(t + k * kStep);
  vertices_[count_] = sweep >= kTwoPi ? vertices_[0] : at(t + sweep);
  open_ = sweep < kTwoPi;
  if (open_) {
    beforeStart_ = at(t - kStep);
    afterEnd_ = at(t + sweep + kStep);
  }
}

ArcChords ArcChords::Circle(const VPt& centre, double r, double start, double end) {
  // Non-finite angles become a zero sweep, which the constructor turns into no chords.
  if (!std::isfinite(start) || !std::isfinite(end)) return ArcChords(centre, r, r, 0.0, 0.0, 0.0);
  double sweep = end - start;
  // Example: start 3 pi/2 and end pi/2 give a sweep of -pi, brought to pi, so the arc runs through
  // 0; a sweep of more than one turn is capped at 2 pi.
  if (sweep < 0.0) sweep = OneTurn(sweep);
  return ArcChords(centre, r, r, 0.0, OneTurn(start), std::min(sweep, kTwoPi));
}

ArcChords ArcChords::Ellipse(const VPt& centre, double a, double b, double rotation, double start, double end) {
  if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(rotation))
    return ArcChords(centre, a, b, 0.0, 0.0, 0.0);
  const double t1 = Parametric(start, a, b);
  // Tested on the polar angles before conversion, since parametric angles one turn apart would
  // give a zero sweep.
  if (end - start >= kTwoPi - 1e-9) return ArcChords(centre, a, b, rotation, t1, kTwoPi);
  double sweep = Parametric(end, a, b) - t1;
  if (sweep < 0.0) sweep += kTwoPi;
  return ArcChords(centre, a, b, rotation, t1, sweep);
}

ArcChords ArcChords::Of(const ConicArc& arc) {
  if (arc.IsCircle()) return Circle(arc.centre, arc.a, arc.start.Radians(), arc.end.Radians());
  return Ellipse(arc.centre, arc.a, arc.b, arc.rotation.Radians(), arc.start.Radians(), arc.end.Radians());
}

namespace {

void AppendChords(DBlock* block, const ArcChords& chords) {
  for (int i = 0; i < chords.Count(); ++i) {
    auto chord = std::make_unique<DLine>(chords.Vertex(i), chords.Vertex(i + 1));
    chord->visibility.SetOwn(1);
    // Each chord gets visibility 1 as its own value and the Live flag before the block takes it.
    chord->flags |= DObject::Live;
    block->Add(std::move(chord));
  }
}

}  // namespace

void ApproximateArc(DBlock* block, const VPt& centre, double r, double start, double end) {
  AppendChords(block, ArcChords::Circle(centre, r, start, end));
}

void ApproximateEllipseArc(DBlock* block, const VPt& centre, double a, double b, double rotation, double start,
                           double end) {
  AppendChords(block, ArcChords::Ellipse(centre, a, b, rotation, start, end));
}

#pragma once
// The device points of a conic's outline, as its drawing steps them.
//
// The conic frame is the one of conic_arc_drawing.h: the image of the unit
// circle, turned by its rotation and moved to its offset, the semi-axes a
// and b along its own x and y.

#include <algorithm>
#include <cmath>

#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/geometry.h"

// A point (x, y) of the frame, turned, moved to the centre, mapped by
// system and then by the environment's view.
owl::TPoint ConicPointToDevice(const DrawEnv& env, const VirtCoordSystem& system, const VirtCoordSystem& frame,
                               double x, double y);

// The point at x of the upper half (halfSign +1) or the lower one (-1):
// exactly ConicPointToDevice(env, system, frame, x, halfSign b
// sin(acos(x / a))), x / a clamped to [-1, 1].
//
// For less: the frame, the system and the view as one affine map to the
// unrounded device point, and sqrt((1 - c)(1 + c)) for sin(acos(c)). The
// point differs from the one ConicPointToDevice sums before it rounds by a
// few roundings of the numbers summed, far less than a margin worked out
// from them, so a point that lies further than the margin from where the
// rounding changes rounds alike; a nearer one is mapped the long way, and
// so is every point under a system with an inner rotation (a conic is
// drawn under one without).
class ConicHalfPoints {
 public:
  ConicHalfPoints(const DrawEnv& env, const VirtCoordSystem& system, const VirtCoordSystem& frame, double a, double b,
                  double halfSign);

  owl::TPoint At(double x) const {
    const double c = std::clamp(x / a_, -1.0, 1.0);
    if (fast_) {
      const double y = halfSign_ * b_ * std::sqrt((1.0 - c) * (1.0 + c));
      const double dx = x0_ + xx_ * x + yx_ * y, dy = y0_ + xy_ * x + yy_ * y;
      // Within the device range (and numbers), where the long way truncates.
      if (std::fabs(dx) < DrawingView::DeviceLimit && std::fabs(dy) < DrawingView::DeviceLimit) {
        const LONG px = static_cast<LONG>(dx), py = static_cast<LONG>(dy);
        const double fx = std::fabs(dx - px), fy = std::fabs(dy - py);
        if (fx > margin_ && fx < 1.0 - margin_ && fy > margin_ && fy < 1.0 - margin_) return {px, py};
      }
    }
    return Exact(x, c);
  }

 private:
  owl::TPoint Exact(double x, double c) const;

  const DrawEnv& env_;
  const VirtCoordSystem& system_;
  const VirtCoordSystem& frame_;
  double a_, b_, halfSign_;
  // The unrounded device point is (x0, y0) + x (xx, xy) + y (yx, yy).
  double x0_ = 0.0, y0_ = 0.0, xx_ = 0.0, xy_ = 0.0, yx_ = 0.0, yy_ = 0.0;
  double margin_ = 0.0;
  bool fast_ = false;
};

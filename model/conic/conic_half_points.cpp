#include "model/conic/conic_half_points.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/conic/conic_placement.h"
#include "model/view/drawing_view.h"

owl::TPoint ConicPointToDevice(const DrawEnv& env, const VirtCoordSystem& system, const VirtCoordSystem& frame,
                               double x, double y) {
  VPt p(x, y);
  if (frame.Rotation() != Angle(0.0, true)) p = Turned(x, y, frame.Sin(), frame.Cos());
  return env.view->WorldToScreen(system.Transform(p + frame.offset));
}

ConicHalfPoints::ConicHalfPoints(const DrawEnv& env, const VirtCoordSystem& system, const VirtCoordSystem& frame,
                                 double a, double b, double halfSign)
    : env_(env), system_(system), frame_(frame), a_(a), b_(b), halfSign_(halfSign) {
  const DrawingView& view = *env.view;
  const double flip = view.yDown ? 1.0 : -1.0;
  const VPt centre = system.Transform(frame.offset);
  x0_ = view.origin.x + (centre.x - view.world.min.x) * view.scale + 0.5;
  y0_ = view.origin.y + flip * ((centre.y - view.world.min.y) * view.scale + 0.5);
  const bool turned = frame.Rotation() != Angle(0.0, true);
  const VPt alongX = system.MapVector(turned ? VPt(frame.Cos(), frame.Sin()) : VPt(1.0, 0.0));
  const VPt alongY = system.MapVector(turned ? VPt(-frame.Sin(), frame.Cos()) : VPt(0.0, 1.0));
  xx_ = alongX.x * view.scale;
  xy_ = flip * alongX.y * view.scale;
  yx_ = alongY.x * view.scale;
  yy_ = flip * alongY.y * view.scale;
  // Every number either way sums, in device units: the frame's (the
  // conic, its centre, the system's origin), the system's and the view's.
  // Each rounding moves the point by half a unit in the last place of one
  // of them, a dozen or so in all, and sin(acos(c)) and the square root
  // differ by a few units in the last place of b: 1 024 units in the last
  // place of their sum bound all of that many times over.
  const double zoom = std::fabs(view.scale);
  const double systemZoom = std::max(std::fabs(system.scaleX), std::fabs(system.scaleY));
  const double inFrame = 2.0 * std::max(std::fabs(a), std::fabs(b)) + std::fabs(frame.offset.x) +
                         std::fabs(frame.offset.y) + std::fabs(system.origin.x) + std::fabs(system.origin.y);
  const double inSystem = 2.0 * systemZoom * inFrame + std::fabs(system.offset.x) + std::fabs(system.offset.y) +
                          std::fabs(view.world.min.x) + std::fabs(view.world.min.y);
  const double inDevice = 2.0 * zoom * inSystem + std::fabs(static_cast<double>(view.origin.x)) +
                          std::fabs(static_cast<double>(view.origin.y)) + 1.0;
  margin_ = 1024.0 * std::numeric_limits<double>::epsilon() * inDevice;
  // A margin that is not a number, or near a pixel: always the long way.
  fast_ = !system.HasInnerRotation() && margin_ < 1e-3;
}

owl::TPoint ConicHalfPoints::Exact(double x, double c) const {
  return ConicPointToDevice(env_, system_, frame_, x, halfSign_ * b_ * std::sin(std::acos(c)));
}

#include "model/conic/conic_half_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"

namespace {

// Where a conic's drawing put the point at x before it was stepped the
// cheap way.
owl::TPoint HalfPointTheLongWay(const DrawEnv& env, const VirtCoordSystem& system, const VirtCoordSystem& frame,
                                double a, double b, double halfSign, double x) {
  return ConicPointToDevice(env, system, frame, x, halfSign * b * std::sin(std::acos(std::clamp(x / a, -1.0, 1.0))));
}

VirtCoordSystem HalfFrame(VPt centre, double a, double b, double degrees) {
  VirtCoordSystem frame;
  frame.offset = centre;
  frame.scaleX = a;
  frame.scaleY = b;
  frame.SetRotation(Angle(degrees, true));
  return frame;
}

// Views, systems and conics of every size and place, turned or not, under
// systems that turn, mirror, scale unevenly and shear, the view's y up or
// down: every point lies where the long way puts it.
TEST(ConicHalfPoints, RandomConicsMapAsTheLongWay) {
  std::mt19937 random(78);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int i = 0; i < 3000; ++i) {
    DrawingView view;
    view.scale = std::pow(10.0, uniform(-3, 3));
    view.origin = owl::TPoint(below(4000) - 2000, below(4000) - 2000);
    view.world.min = VPt(uniform(-1e4, 1e4), uniform(-1e4, 1e4));
    view.yDown = below(2) == 0;
    VirtCoordSystem system;
    switch (below(5)) {
      case 0:
        break;
      case 1:
        system.SetLinear(0.8, -0.6, 0.6, 0.8);
        break;  // turned
      case 2:
        system.SetLinear(-1.0, 0.0, 0.0, 1.3);
        break;  // mirrored
      case 3:
        system.SetLinear(2.5, 0.0, 0.0, 0.4);
        break;  // uneven
      default:
        system.SetLinear(1.2, 0.6, 0.3, -0.9);
        break;  // sheared
    }
    system.origin = VPt(uniform(-1e3, 1e3), uniform(-1e3, 1e3));
    system.offset = VPt(uniform(-1e3, 1e3), uniform(-1e3, 1e3));
    const double a = std::pow(10.0, uniform(-1, 5)) / view.scale;
    VirtCoordSystem frame = HalfFrame(VPt(uniform(-1e5, 1e5), uniform(-1e5, 1e5)), a, a * uniform(0.01, 1.5),
                                      below(4) == 0 ? 0.0 : uniform(0, 360));
    // As a conic is drawn: the system's inner rotation turns the conic
    // instead, but in one case of five it is kept.
    if (below(5) > 0) {
      Angle rotation = frame.Rotation();
      system = system.WithoutInnerRotation(frame.offset, &rotation);
      frame.SetRotation(rotation);
    }
    DrawEnv env(&view, &system);
    for (const double halfSign : {1.0, -1.0}) {
      const ConicHalfPoints half(env, system, frame, frame.scaleX, frame.scaleY, halfSign);
      for (int k = 0; k < 40; ++k) {
        const double x = k == 0 ? a : k == 1 ? -a : a * uniform(-1.1, 1.1);
        const owl::TPoint expected = HalfPointTheLongWay(env, system, frame, frame.scaleX, frame.scaleY, halfSign, x);
        const owl::TPoint point = half.At(x);
        ASSERT_TRUE(point == expected) << "case " << i << " at " << x << ": (" << point.x << ", " << point.y
                                       << ") for (" << expected.x << ", " << expected.y << ")";
      }
    }
  }
}

// Circles of whole radii stepped by whole x, centred half a unit off the
// pixels: wherever y is whole its row is where the rounding changes, and
// there sin(acos(c)) and the square root round to different rows hundreds
// of times. Every point lies where the long way puts it.
TEST(ConicHalfPoints, PointsWhereTheRoundingChangesMapAsTheLongWay) {
  DrawingView view;
  view.yDown = true;
  VirtCoordSystem system;
  DrawEnv env(&view, &system);
  for (int a = 2; a < 300; ++a) {
    const VirtCoordSystem frame = HalfFrame(VPt(a + 0.25, a + 0.5), a, a, 0);
    for (const double halfSign : {1.0, -1.0}) {
      const ConicHalfPoints half(env, system, frame, a, a, halfSign);
      for (int x = -a; x <= a; x += 2) {
        const owl::TPoint expected = HalfPointTheLongWay(env, system, frame, a, a, halfSign, x);
        const owl::TPoint point = half.At(x);
        ASSERT_TRUE(point == expected) << "radius " << a << ", x " << x << ", half " << halfSign << ": (" << point.x
                                       << ", " << point.y << ") for (" << expected.x << ", " << expected.y << ")";
      }
    }
  }
}

}  // namespace

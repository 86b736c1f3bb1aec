/*
 * Checks the drawing view's mapping between world units and device pixels. This covers half-unit
 * rounding towards zero, clamping of far and undefined points, the inverse mapping, and a round
 * trip over many zooms and scroll positions. It then checks fitting a box into the window and
 * calling a registered method through the view's supervisor. The mapping scales world coordinates
 * measured from the world's minimum and places them against the device origin, with y running up
 * or down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/catalog/object_descriptor.h"
#include "model/catalog/object_supervisor.h"
#include "model/view/drawing_view.h"

namespace {

// Scale 2, world minimum (0, 0), device origin (0, 400).
DrawingView& ScaleTwoView(DrawingView& view, bool yDown) {
  view.scale = 2;
  view.origin = owl::TPoint(0, 400);
  view.yDown = yDown;
  return view;
}

// 2^27 = 134217728 is the bound that device coordinates are clamped to on either side.
constexpr LONG kLimit = 1 << 27;

}  // namespace

TEST(DrawingViewTest, WorldToScreenAddsHalfAUnitAndTruncatesTowardsZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* id;
    bool yDown;
    VPt world;
    owl::TPoint device;
  } cases[] = {
      {"y up", false, {10, 10}, {20, 379}},
      {"y down", true, {10, 10}, {20, 420}},
      {"left of the origin", false, {-10, 0.1}, {-19, 399}},
      {"half units", false, {0.25, 0.25}, {1, 399}},
      // Far points stay inside what device calls handle instead of overflowing.
      {"far right and down", false, {1e12, -1e12}, {kLimit, kLimit}},
      {"far left and up", false, {-1e12, 1e12}, {-kLimit, -kLimit}},
      {"far with y down", true, {1e300, -1e300}, {kLimit, -kLimit}},
      {"not a number", false, {nan, nan}, {0, 0}},
  };
  // Worked case: (10, 10) at scale 2 is 20 across and 20 up, and 20 + 0.5 truncates to 20. With y
  // up, 400 - 20.5 = 379.5 truncates to 379; with y down, 420.5 truncates to 420. For x = -10, -20
  // + 0.5 = -19.5 truncates towards zero to -19.
  for (const auto& c : cases) {
    DrawingView view;
    EXPECT_EQ(ScaleTwoView(view, c.yDown).WorldToScreen(c.world), c.device) << c.id;
  }
}

TEST(DrawingViewTest, ScreenToWorldUndoesTheMapping) {
  DrawingView up;
  ScaleTwoView(up, false).world = BoundingBox(VPt(5, 7), VPt(105, 57));
  EXPECT_EQ(up.WorldToScreen(VPt(15, 17)), owl::TPoint(20, 379));
  EXPECT_EQ(up.ScreenToWorld(owl::TPoint(20, 379)), VPt(15, 17));
  // The minimum's y gives 0 world units, and 400 - 0.5 = 399.5 truncates to 399, so row 399 maps
  // back to it.
  EXPECT_EQ(up.ScreenToWorld(owl::TPoint(0, 399)), VPt(5, 7)) << "the world's minimum on the last row";
  DrawingView down;
  ScaleTwoView(down, true).world = BoundingBox(VPt(5, 7), VPt(105, 57));
  EXPECT_EQ(down.ScreenToWorld(owl::TPoint(20, 420)), VPt(15, 17));
}

// A click's pixel, taken into the drawing and mapped back, is the same
// pixel: at every zoom and scroll position, inside the window and beyond
// its right and bottom edges (a dragged mouse), in both axes.
TEST(DrawingViewTest, APixelMapsToTheDrawingAndBackToItself) {
  const double scales[] = {0.07, 1, 2, 3.7, 16.25, 1000.0 / 3};
  const VPt minima[] = {{0, 0}, {5, 7}, {-123.456, 78.9}, {100000.3, -20000.7}};
  const owl::TPoint origins[] = {{0, 400}, {0, 601}, {13, 200}};
  for (bool yDown : {false, true}) {
    for (double scale : scales) {
      for (const VPt& minimum : minima) {
        for (const owl::TPoint& origin : origins) {
          DrawingView view;
          view.scale = scale;
          view.origin = origin;
          view.yDown = yDown;
          // At this scale the world spans 800 by 600 pixels. The grid below runs to 900 by 700 to
          // reach past it.
          view.world = BoundingBox(minimum, minimum + VPt(800 / scale, 600 / scale));
          int wrong = 0;
          // Steps of 3 and 7 sample the area. The loops stop after three mismatches, so at most
          // three failures are reported for each view.
          for (int y = 0; y < 700 && wrong < 3; y += 3) {
            for (int x = 0; x < 900 && wrong < 3; x += 7) {
              const owl::TPoint pixel(x, y);
              const owl::TPoint back = view.WorldToScreen(view.ScreenToWorld(pixel));
              if (back == pixel) continue;
              ++wrong;
              ADD_FAILURE() << "(" << x << ", " << y << ") comes back as (" << back.x << ", " << back.y
                            << ") at scale " << scale << ", world minimum (" << minimum.x << ", " << minimum.y
                            << "), origin (" << origin.x << ", " << origin.y << ")" << (yDown ? ", y down" : "");
            }
          }
        }
      }
    }
  }
}

TEST(DrawingViewTest, ZoomToFitsTheBoxAtTheBottomLeft) {
  DrawingView view;
  view.windowRect = owl::TRect(0, 0, 400, 400);
  const BoundingBox box(VPt(10, 20), VPt(110, 70));  // 100 x 50 mm
  // Fitting gives 400/100 = 4 across and 400/50 = 8 up, and the smaller, 4, wins. The box then
  // takes 400 by 200 pixels, the window shrinks to that height, the origin moves to row 200, and
  // the box's minimum lands on row 199.
  view.ZoomTo(box);
  EXPECT_EQ(view.zoomValid, 1);
  EXPECT_EQ(view.scale, 4);
  EXPECT_EQ(view.windowRect, owl::TRect(0, 0, 400, 200));
  EXPECT_EQ(view.origin, owl::TPoint(0, 200));
  EXPECT_EQ(view.WorldToScreen(box.min), owl::TPoint(0, 199));
  EXPECT_EQ(view.WorldToScreen(box.max), owl::TPoint(400, 0));
}

TEST(DrawingViewTest, ZoomToWithoutAnAreaOnlySetsTheWorldRectangle) {
  const struct {
    const char* id;
    owl::TRect window;
    BoundingBox box;
  } cases[] = {
      {"box of zero height", {0, 0, 400, 400}, {{0, 5}, {100, 5}}},
      {"box of zero width", {0, 0, 400, 400}, {{5, 0}, {5, 100}}},
      {"window of zero width", {0, 0, 0, 400}, {{0, 0}, {100, 50}}},
      {"box of infinite width", {0, 0, 400, 400}, {{0, 0}, {std::numeric_limits<double>::infinity(), 50}}},
  };
  for (const auto& c : cases) {
    DrawingView view;
    view.windowRect = owl::TRect(0, 0, 400, 400);
    // A valid zoom comes first, so the test can show that the degenerate zoom below clears
    // zoomValid and updates only the world. Scale 4 and origin (0, 400) are left as this call set
    // them.
    view.ZoomTo(BoundingBox(VPt(0, 0), VPt(100, 100)));
    ASSERT_EQ(view.zoomValid, 1) << c.id;
    view.windowRect = c.window;

    view.ZoomTo(c.box);
    EXPECT_EQ(view.zoomValid, 0) << c.id;
    EXPECT_EQ(view.world.min, c.box.min) << c.id;
    EXPECT_EQ(view.world.max, c.box.max) << c.id;
    EXPECT_EQ(view.windowRect, c.window) << c.id;
    EXPECT_EQ(view.scale, 4) << c.id;
    EXPECT_EQ(view.origin, owl::TPoint(0, 400)) << c.id;
  }
}

namespace {

class Marker : public EObject {};

// The method function receives the object and the argument pointer, and its result is what
// CallMethod hands back.
int Double(Marker*, int* value) { return *value * 2; }

}  // namespace

TEST(DrawingViewTest, MethodsRunThroughTheViewsSupervisor) {
  ObjectDescriptor descriptor(typeid(Marker), 4100, Vexa::String("Marker"));
  descriptor.AddMethod(Method::Function(1200, &Double));
  ObjectSupervisor supervisor;
  supervisor.Register(&descriptor);
  Marker marker;
  int value = 21;

  DrawingView view;
  // CallMethod returns -1 without a supervisor, and also for an id that no registered descriptor
  // provides.
  EXPECT_EQ(view.CallMethod(1200, &marker, &value), -1);
  view.SetSupervisor(&supervisor);
  EXPECT_EQ(view.CallMethod(1200, &marker, &value), 42);
  EXPECT_EQ(view.CallMethod(1201, &marker, &value), -1);
}

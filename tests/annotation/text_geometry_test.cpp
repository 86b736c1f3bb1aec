/*
 * Tests the geometry of texts built by the fixture's Text: height 200, character width 100 % and
 * spacing 50 %. So each character advances 100 and each line pitch is 300. The tests cover corners
 * in each layout, their recomputation after field changes, and exact equality between a text moved
 * after measuring and one measured in place. They also cover distance to a point, bounding
 * rectangles under a placement, and the methods called through app_.CallMethod.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/catalog/method_ids.h"
#include "model/catalog/point_params.h"
#include "model/catalog/transform_params.h"
#include "tests/annotation/text_draw_fixture.h"

namespace {

using TextGeometryTest = TextDrawTest;

constexpr double kTextTolerance = 1e-9;

// Compares the four corners in their stored order and names the case and corner on failure.
void ExpectCorners(const TextCorners& corners, const TextCorners& expected, const char* id) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, kTextTolerance) << id << " corner " << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, kTextTolerance) << id << " corner " << i;
  }
}

TEST_F(TextGeometryTest, CornersOfVectorTexts) {
  struct Case {
    const char* id;
    const char* text;
    void (*setup)(DText&);
    TextCorners corners;  // bottom-left, bottom-right, top-left, top-right
  } cases[] = {
      {"one line: two spacings wide, one line pitch high", "AB", [](DText&) {},
       {VPt(0, 0), VPt(200, 0), VPt(0, 300), VPt(200, 300)}},
      {"two centred lines", "AB\rA", [](DText& t) { t.alignment = 2; },
       {VPt(-100, -300), VPt(100, -300), VPt(-100, 300), VPt(100, 300)}},
      {"turned by 90 degrees", "AB", [](DText& t) { t.angle = Angle(90, true); },
       {VPt(0, 0), VPt(0, 200), VPt(-300, 0), VPt(-300, 200)}},
      {"italic grows by the cosine of the slant times the height", "AB", [](DText& t) { t.italic = true; },
       {VPt(0, 0), VPt(200 + 200 * std::cos(75 * M_PI / 180), 0), VPt(0, 300),
        VPt(200 + 200 * std::cos(75 * M_PI / 180), 300)}},
      {"vertical: the frame of the columns", "AB", [](DText& t) { t.direction = 1; },
       {VPt(0, -400), VPt(200, -400), VPt(0, 0), VPt(200, 0)}},
      {"vertical, two columns", "AB\rA", [](DText& t) { t.direction = 1; },
       {VPt(0, -400), VPt(500, -400), VPt(0, 0), VPt(500, 0)}},
      {"empty shown text: the reference point", "`AB", [](DText&) {},
       {VPt(0, 0), VPt(0, 0), VPt(0, 0), VPt(0, 0)}},
      {"no font entry: measured from the spacing", "AB",
       [](DText& t) {
         t.fontElement = nullptr;
         t.proportional = true;
       },
       {VPt(0, 0), VPt(300, 0), VPt(0, 300), VPt(300, 300)}},
  };
  // Every case starts at the origin, so the expected corners are offsets from the reference point.
  // For example, "AB" spans 2 × 100 = 200 in x and 200 × 1.5 = 300 in y.
  for (const Case& c : cases) {
    DText text = Text(c.text, VPt(0, 0));
    c.setup(text);
    ExpectCorners(text.GetCornerPoints(), c.corners, c.id);
  }
}

// Each step builds on the last. "ABA" gives 300, and moving by 10 gives 310. Spacing 100 makes
// each character 200, so 600 + 10 = 610. Halving the height to 100 halves that to 300 + 10 = 310.
TEST_F(TextGeometryTest, CornersFollowEveryChangeOfAField) {
  DText text = Text("AB", VPt(0, 0));
  EXPECT_NEAR(text.GetCornerPoints()[1].x, 200, kTextTolerance);
  text.text.Assign("ABA");
  EXPECT_NEAR(text.GetCornerPoints()[1].x, 300, kTextTolerance);
  text.refPoint = VPt(10, 0);
  EXPECT_NEAR(text.GetCornerPoints()[1].x, 310, kTextTolerance);
  text.spacing = 100;
  EXPECT_NEAR(text.GetCornerPoints()[1].x, 610, kTextTolerance);
  text.height = 100;
  EXPECT_NEAR(text.GetCornerPoints()[1].x, 310, kTextTolerance);
}

// A text measured once and then moved and turned, as a preview's clone is
// at each step, has to the last bit the corners of one measured where it
// ends up: a vector text keeps its layout, a TrueType text measures again.
TEST_F(TextGeometryTest, AMovedAndTurnedTextHasTheCornersOfOneMeasuredThere) {
  struct Case {
    const char* id;
    const char* text;
    void (*setup)(DText&);
  } cases[] = {
      {"one line", "AB", [](DText&) {}},
      {"right aligned lines, italic", "AB\rA\rABBA", [](DText& t) {
         t.alignment = 1;
         t.italic = true;
       }},
      {"centred proportional", "ABC\rA", [](DText& t) {
         t.alignment = 2;
         t.proportional = true;
       }},
      {"vertical columns, centred", "AB\rABC", [](DText& t) {
         t.direction = 1;
         t.alignment = 2;
       }},
      {"empty shown text", "`AB", [](DText&) {}},
      {"TrueType", "AB\rA", [](DText& t) {
         t.trueType = 1;
         t.SetFontName("Arial");
         t.fontElement = nullptr;
       }},
  };
  for (const Case& c : cases) {
    DText moved = Text(c.text, VPt(10, 20));
    c.setup(moved);
    moved.angle = Angle(30, true);
    // Measuring at the first place and angle is what the case depends on; without it the text
    // would only be measured where it ends up.
    moved.GetCornerPoints();
    moved.refPoint = VPt(-1234.5678, 98.7654321);
    moved.angle = Angle(211.123, true);
    DText there = Text(c.text, moved.refPoint);
    c.setup(there);
    there.angle = moved.angle;
    const TextCorners expected = there.GetCornerPoints(), corners = moved.GetCornerPoints();
    for (int i = 0; i < 4; ++i) {
      // Exact equality, not a tolerance: any rounding left over from the first measurement would
      // fail.
      EXPECT_EQ(corners[i].x, expected[i].x) << c.id << " corner " << i;
      EXPECT_EQ(corners[i].y, expected[i].y) << c.id << " corner " << i;
    }
  }
}

TEST_F(TextGeometryTest, DistanceInsideNearAndOutside) {
  VirtCoordSystem mirrored;
  // An x scale of -1 lays the box over x -200 to 0. So (-100, 100) lies inside, and (100, 100) is
  // 100 from its edge at x 0.
  mirrored.scaleX = -1;
  struct Case {
    const char* id;
    void (*setup)(DText&);
    const VirtCoordSystem* cs;
    VPt point;
    double distance;
  } cases[] = {
      {"inside the box", [](DText&) {}, &system_, VPt(100, 100), 0},
      {"at the reference point", [](DText&) {}, &system_, VPt(0.00005, 0), 0.0001},
      {"near a corner", [](DText&) {}, &system_, VPt(200.00005, 299.99995), 0.0001},
      {"beside the box", [](DText&) {}, &system_, VPt(250, 100), 50},
      {"beyond a corner", [](DText&) {}, &system_, VPt(230, 340), 50},
      {"inside a mirrored placement", [](DText&) {}, &mirrored, VPt(-100, 100), 0},
      {"outside a mirrored placement", [](DText&) {}, &mirrored, VPt(100, 100), 100},
      {"inside a vertical text", [](DText& t) { t.direction = 1; }, &system_, VPt(100, -200), 0},
      {"an empty text: from the reference point", [](DText& t) { t.text.Assign("`x"); }, &system_, VPt(3, 4), 5},
  };
  for (const Case& c : cases) {
    DText text = Text("AB", VPt(0, 0));
    c.setup(text);
    EXPECT_NEAR(text.Distance(*c.cs, c.point), c.distance, kTextTolerance) << c.id;
  }
}

TEST_F(TextGeometryTest, BoundingRectangleOfTheMappedCorners) {
  DText text = Text("AB", VPt(0, 0));
  // Turned by 90 degrees, the corners are (0, 0), (0, 200), (-300, 0) and (-300, 200). With the
  // offset of 1000 the box becomes x 700 to 1000 and y 0 to 200.
  text.angle = Angle(90, true);
  VirtCoordSystem shifted;
  shifted.offset = VPt(1000, 0);
  const BoundingBox box = text.GetBoundingRect(shifted);
  EXPECT_NEAR(box.min.x, 700, kTextTolerance);
  EXPECT_NEAR(box.min.y, 0, kTextTolerance);
  EXPECT_NEAR(box.max.x, 1000, kTextTolerance);
  EXPECT_NEAR(box.max.y, 200, kTextTolerance);
}

TEST_F(TextGeometryTest, MethodsMoveTurnAndScaleTheReferencePointAndAngle) {
  struct Case {
    const char* id;
    double angle;
    int32_t method;
    double rotation, sx, sy;
    VPt point;
    double expectedAngle;
  } cases[] = {
      {"rotate 350 by 20", 350, method::Rotate, 20, 1, 1,
       VPt(100 * std::cos(20 * M_PI / 180), 100 + 100 * std::sin(20 * M_PI / 180)), 10},
      {"scale 180 by (2, 2)", 180, method::Scale, 0, 2, 2, VPt(200, 200), 180},
      {"scale 0 by (-1, 1)", 0, method::Scale, 0, -1, 1, VPt(-100, 100), 180},
  };
  for (const Case& c : cases) {
    DText text = Text("AB");
    text.angle = Angle(c.angle, true);
    DObject* clone = nullptr;
    // The method is called on the original text but writes into the clone passed in the parameter.
    // The original therefore keeps its fields, and the clone is read for the result.
    ASSERT_EQ(app_.CallMethod(method::Clone, &text, &clone), 1) << c.id;
    std::unique_ptr<DObject> target(clone);
    Angle rotation(c.rotation, true);
    VPt centre(0, 100);
    RotateParam rotate{target.get(), &rotation, &centre, nullptr};
    ScaleParam scale{target.get(), c.sx, c.sy, VPt(0, 0), nullptr};
    void* param = c.method == method::Rotate ? static_cast<void*>(&rotate) : static_cast<void*>(&scale);
    ASSERT_EQ(app_.CallMethod(c.method, &text, param), 1) << c.id;
    const auto& result = static_cast<const DText&>(*target);
    EXPECT_NEAR(result.angle.Degrees(), c.expectedAngle, 1e-9) << c.id;
    EXPECT_NEAR(result.refPoint.x, c.point.x, 1e-9) << c.id;
    EXPECT_NEAR(result.refPoint.y, c.point.y, 1e-9) << c.id;
    // Even scaling by 2 leaves the height at 200; only the reference point and angle change.
    EXPECT_EQ(result.height, 200) << c.id;
  }
}

TEST_F(TextGeometryTest, TheReferencePointIsTheOnlyCharacteristicPoint) {
  DText text = Text("AB", VPt(7, 8));
  CharPointParam first;
  ASSERT_EQ(app_.CallMethod(method::FirstCharPoint, &text, &first), 1);
  EXPECT_EQ(first.point, VPt(7, 8));
  // There is no second characteristic point, so NextCharPoint answers -1.
  EXPECT_EQ(app_.CallMethod(method::NextCharPoint, &text, &first), -1);
  SnapPointParam nearest{VPt(100, 100), VPt()};
  // The reference point is the nearest point even from (100, 100), since it is the only one.
  ASSERT_EQ(app_.CallMethod(method::NearestCharPoint, &text, &nearest), 1);
  EXPECT_EQ(nearest.result, VPt(7, 8));

  VectorMoveParam move{&text, VPt(1, 2)};
  ASSERT_EQ(app_.CallMethod(method::VectorMove, &text, &move), 1);
  EXPECT_EQ(text.refPoint, VPt(8, 10));
  VirtCoordSystem doubled;
  doubled.scaleX = doubled.scaleY = 2;
  ASSERT_EQ(app_.CallMethod(method::Transform, &text, &doubled), 1);
  EXPECT_EQ(text.refPoint, VPt(16, 20));
  // Mirror answers -1 here, with no parameter given.
  EXPECT_EQ(app_.CallMethod(method::Mirror, &text, nullptr), -1);
}

}  // namespace

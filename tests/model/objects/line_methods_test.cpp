/*
 * Tests the DLine methods that AddDLineMethods attaches, each reached through app_.CallMethod with
 * a method id, the object and a typed param passed as void*. Most calls return 1 on success and 0
 * on refusal; the results go into the param, into a target object or into the line itself. The
 * methods cover characteristic and snap points, point sides, projection, transforms,
 * intersections, parallels and construction aids. The lines are added to the block fixture's root
 * block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/catalog/method_ids.h"
#include "model/catalog/parallel_params.h"
#include "model/catalog/point_params.h"
#include "model/catalog/side_query.h"
#include "model/catalog/transform_params.h"
#include "model/groups/group.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/pairs/isect_param.h"
#include "tests/model/objects/block_fixture.h"

namespace {

class LineMethodsTest : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    app_.Register(DLineDescriptor());
    // The methods are attached to the same descriptor that was just registered with app_.
    AddDLineMethods(*DLineDescriptor());
  }
  // The root block takes ownership and returns the stored object, which is cast back to DLine.
  DLine* AddLine(VPt a, VPt b) { return static_cast<DLine*>(root_.Add(std::make_unique<DLine>(a, b))); }
  int Call(int32_t id, DObject* object, void* param) { return app_.CallMethod(id, object, param); }
};

TEST_F(LineMethodsTest, CharacteristicPointsAreTheEndsAndTheMiddle) {
  DLine* line = AddLine(VPt(0, 0), VPt(10, 0));
  CharPointParam p;
  // The points come in the order t1, t2, middle, and index counts how many have been given.
  ASSERT_EQ(Call(method::FirstCharPoint, line, &p), 1);
  EXPECT_EQ(p.point, VPt(0, 0));
  EXPECT_EQ(p.index, 1);
  EXPECT_EQ(Call(method::NextCharPoint, line, &p), 1);
  EXPECT_EQ(p.point, VPt(10, 0));
  EXPECT_EQ(Call(method::NextCharPoint, line, &p), 1);
  EXPECT_EQ(p.point, VPt(5, 0));
  EXPECT_EQ(Call(method::NextCharPoint, line, &p), 0);
  EXPECT_EQ(p.index, 3);
  p.index = 7;  // no other index loops forever
  EXPECT_EQ(Call(method::NextCharPoint, line, &p), 0);

  SnapPointParam snap{VPt(6, 1), VPt()};
  // From (6, 1) the middle (5, 0) is sqrt(2) away, nearer than either end.
  EXPECT_EQ(Call(method::NearestCharPoint, line, &snap), 1);
  EXPECT_EQ(snap.result, VPt(5, 0));
  snap.reference = VPt(5, 3);  // equally near both ends
  EXPECT_EQ(Call(method::EndPoint, line, &snap), 1);
  // On a tie, the t2 end wins.
  EXPECT_EQ(snap.result, VPt(10, 0));
  EXPECT_EQ(Call(method::CentrePoint, line, &snap), 1);
  EXPECT_EQ(snap.result, VPt(5, 0));

  line->flags |= DObject::ConstructionAid;
  EXPECT_EQ(DObject::ConstructionAid, 0x2);
  // A line flagged as a construction aid gives no characteristic points.
  EXPECT_EQ(Call(method::FirstCharPoint, line, &p), 0);
}

TEST_F(LineMethodsTest, SideOfAPoint) {
  DLine* line = AddLine(VPt(0, 0), VPt(10, 0));
  DLine* point = AddLine(VPt(0, 0), VPt(0, 0));
  struct Case {
    DLine* line;
    VPt p;
    int ok, side;
  } cases[] = {
      {line, VPt(5, 5), 1, 1},           {line, VPt(5, -5), 1, -1},  {line, VPt(20, 0), 1, 0},
      {line, VPt(-5, 0), 1, 0},          {line, VPt(0, 0), 1, 0},    {line, VPt(20, 1e-6), 1, 0},
      {line, VPt(-5, 2.5e-6), 1, 0},     // behind t1 within 1e-6 rad of the carrier
      {line, VPt(-5, -2.5e-6), 1, 0},    {line, VPt(-5, 1e-3), 1, 1},
      {point, VPt(3, 3), 0, 99},         {point, VPt(0, 0), 1, 0},
  };
  for (const Case& c : cases) {
    VPt p = c.p;
    int side = 99;
    SideQuery query(&p, nullptr, &side);
    EXPECT_EQ(Call(method::PointSide, c.line, &query), c.ok) << c.p.x << "," << c.p.y;
    EXPECT_EQ(side, c.side) << c.p.x << "," << c.p.y;
  }
  EXPECT_TRUE(line->IsPointOnSide(VPt(1, 1), nullptr, 1));
  EXPECT_FALSE(point->IsPointOnSide(VPt(1, 1), nullptr, 0));
}

TEST_F(LineMethodsTest, ProjectionAndDistanceFromTheCarrier) {
  DLine* line = AddLine(VPt(0.1, 0.3), VPt(7.7, 2.9));
  VPt on(0.1 + 7.6 / 3, 0.3 + 2.6 / 3);
  const VPt before = on;
  Call(method::PerpendicularProjection, line, &on);
  // memcmp compares raw bytes, so even a last-bit change in the projected point fails.
  EXPECT_EQ(std::memcmp(&on, &before, sizeof on), 0);  // on the line: bit for bit

  DLine* flat = AddLine(VPt(0, 0), VPt(10, 10));
  VPt off(0, 10);
  Call(method::PerpendicularProjection, flat, &off);
  EXPECT_NEAR(off.x, 5, 1e-12);
  EXPECT_NEAR(off.y, 5, 1e-12);
  // (0, 10) projects onto y = x at (5, 5), which is sqrt(50) away.
  EXPECT_NEAR(flat->DistanceToCarrier(VPt(0, 10)), std::sqrt(50.0), 1e-12);
  EXPECT_EQ(AddLine(VPt(3, 1), VPt(3, 5))->DistanceToCarrier(VPt(1, 0)), 2);
  EXPECT_EQ(AddLine(VPt(3, 1), VPt(0, 1))->DistanceToCarrier(VPt(1, 4)), 3);

  Angle a;
  // AssignAbsolute stores the angle's magnitude, so -30 degrees becomes 30.
  Angle::AssignAbsolute(a, Angle(-30, true));
  EXPECT_EQ(a.Degrees(), 30);
}

TEST_F(LineMethodsTest, TransformsWriteTheTargetAndRefuseAnotherClass) {
  DLine* line = AddLine(VPt(1, 0), VPt(2, 0));
  DLine target(VPt(9, 9), VPt(9, 9));
  target.color.SetOwn(3);

  VectorMoveParam move{&target, VPt(1, 1)};
  // The results go into the target, not the line: (1, 0)-(2, 0) moved by (1, 1). The target's own
  // colour 3 survives.
  EXPECT_EQ(Call(method::VectorMove, line, &move), 1);
  EXPECT_EQ(target.t1, VPt(2, 1));
  EXPECT_EQ(target.t2, VPt(3, 1));
  EXPECT_EQ(*target.color.Value(), 3);

  Angle quarter(90, true);
  VPt centre;
  RotateParam rotate{&target, &quarter, &centre, nullptr};
  EXPECT_EQ(Call(method::Rotate, line, &rotate), 1);
  // Rotating about the origin by a quarter turn takes t2 (2, 0) to (0, 2).
  EXPECT_NEAR(target.t2.x, 0, 1e-12);
  EXPECT_NEAR(target.t2.y, 2, 1e-12);

  MirrorParam mirror{&target, VPt(0, 0), VPt(0, 1), nullptr};
  EXPECT_EQ(Call(method::Mirror, line, &mirror), 1);
  EXPECT_EQ(target.t1, VPt(-1, 0));
  mirror.axis2 = VPt(0, 0);  // a zero-length axis changes nothing
  // With a zero-length axis the target gets the line's unchanged ends, so t1 goes back from (-1,
  // 0) to (1, 0).
  EXPECT_EQ(Call(method::Mirror, line, &mirror), 1);
  EXPECT_EQ(target.t1, VPt(1, 0));

  ScaleParam scale{&target, 2, 3, VPt(1, 1), nullptr};
  EXPECT_EQ(Call(method::Scale, line, &scale), 1);
  // Scaling by 2 in x and 3 in y about (1, 1) takes (2, 0) to (1 + 2 * 1, 1 + 3 * -1) = (3, -2).
  EXPECT_EQ(target.t2, VPt(3, -2));

  DCircle circle;
  move.target = &circle;
  // A target of another class is refused.
  EXPECT_EQ(Call(method::VectorMove, line, &move), 0);
  scale.target = &circle;
  EXPECT_EQ(Call(method::Scale, line, &scale), 0);

  VPt by(0, 1);
  // MoveBy and Transform change the line itself: t1 becomes (1, 0) + (0, 1), and then t2 (2, 1) is
  // moved by the offset to (12, 1).
  EXPECT_EQ(Call(method::MoveBy, line, &by), 1);
  EXPECT_EQ(line->t1, VPt(1, 1));
  VirtCoordSystem cs;
  cs.offset = VPt(10, 0);
  EXPECT_EQ(Call(method::Transform, line, &cs), 1);
  EXPECT_EQ(line->t2, VPt(12, 1));

  DObject* made = nullptr;
  EXPECT_EQ(Call(method::Clone, line, &made), 1);
  // Clone hands out a new object through made, and the test takes ownership of it.
  std::unique_ptr<DObject> clone(made);
  EXPECT_EQ(static_cast<DLine*>(clone.get())->t2, VPt(12, 1));
  EXPECT_EQ(clone->flags, line->flags);
}

TEST_F(LineMethodsTest, IntersectionWithALineChoosesThePoint) {
  DLine* line = AddLine(VPt(0, 0), VPt(10, 0));
  struct Case {
    DLine other;
    int result;
    uint16_t code;
    VPt chosen;
  } cases[] = {
      {DLine(VPt(5, -5), VPt(5, 5)), 259, 0x103, VPt(5, 0)},
      {DLine(VPt(10.0005, -5), VPt(10.0005, 5)), 259, 0x103, VPt(10.0005, 0)},  // within the slack
      {DLine(VPt(20, 1), VPt(20, 2)), 256, 0x100, VPt(20, 0)},
      {DLine(VPt(0, 1), VPt(10, 1)), 0, 0, VPt(-1, -1)},
      {DLine(VPt(20, 0), VPt(30, 0)), 4096, 0, VPt(-1, -1)},
  };
  for (Case& c : cases) {
    VPt pick;
    IsectParam param;
    param.pick1 = &pick;
    param.other = &c.other;
    param.chosen = VPt(-1, -1);
    EXPECT_EQ(Call(method::IntersectLine, line, &param), c.result);
    EXPECT_EQ(param.code, c.code);
    EXPECT_NEAR(param.chosen.x, c.chosen.x, 1e-12);
    EXPECT_NEAR(param.chosen.y, c.chosen.y, 1e-12);
  }
  IsectParam self;
  self.other = line;
  // Intersecting a line with itself is refused.
  EXPECT_EQ(Call(method::IntersectLine, line, &self), 0);
}

TEST_F(LineMethodsTest, Parallels) {
  struct Case {
    VPt a, b, side;
    VPt t1, t2;
  } cases[] = {
      {VPt(0, 0), VPt(10, 0), VPt(5, 5), VPt(0, 2), VPt(10, 2)},
      {VPt(10, 0), VPt(0, 0), VPt(5, 5), VPt(10, 2), VPt(0, 2)},
      {VPt(0, 0), VPt(0, 10), VPt(5, 5), VPt(2, 0), VPt(2, 10)},
      {VPt(0, 10), VPt(0, 0), VPt(-5, 5), VPt(-2, 10), VPt(-2, 0)},
      // A side point on the line: the right-hand side, never the line itself.
      {VPt(0, 0), VPt(10, 0), VPt(5, 0), VPt(0, -2), VPt(10, -2)},
      {VPt(0, 0), VPt(0, 10), VPt(0, 5), VPt(2, 0), VPt(2, 10)},
      {VPt(0, 0), VPt(10, 10), VPt(0, 10), VPt(-std::sqrt(2.0), std::sqrt(2.0)), VPt(10 - std::sqrt(2.0), 10 + std::sqrt(2.0))},
      {VPt(0, 0), VPt(10, 10), VPt(5, 5), VPt(std::sqrt(2.0), -std::sqrt(2.0)), VPt(10 + std::sqrt(2.0), 10 - std::sqrt(2.0))},
  };
  for (const Case& c : cases) {
    DLine* line = AddLine(c.a, c.b);
    DLine target;
    ParallelDistParam param{2, c.side, &target};
    EXPECT_EQ(Call(method::ParallelAtDistance, line, &param), 1);
    EXPECT_NEAR(target.t1.x, c.t1.x, 1e-12);
    EXPECT_NEAR(target.t1.y, c.t1.y, 1e-12);
    EXPECT_NEAR(target.t2.x, c.t2.x, 1e-12);
    EXPECT_NEAR(target.t2.y, c.t2.y, 1e-12);
  }
  DLine* dot = AddLine(VPt(1, 1), VPt(1, 1));
  DLine target(VPt(7, 7), VPt(7, 7));
  ParallelDistParam param{2, VPt(5, 5), &target};
  // A zero-length line has no direction, so it is refused and the target keeps (7, 7).
  EXPECT_EQ(Call(method::ParallelAtDistance, dot, &param), 0);
  EXPECT_EQ(target.t1, VPt(7, 7));

  DLine* line = AddLine(VPt(0, 0), VPt(10, 0));
  ParallelPointParam through{VPt(3, 4), &target};
  // The parallel through (3, 4) keeps the line's length and moves it by (0, 4).
  EXPECT_EQ(Call(method::ParallelThroughPoint, line, &through), 1);
  EXPECT_EQ(target.t1, VPt(0, 4));
  EXPECT_EQ(target.t2, VPt(10, 4));
}

TEST_F(LineMethodsTest, AConstructionAidSpansTheFrameAndJoinsSystemGroupOne) {
  DLine* line = AddLine(VPt(0, 0), VPt(1, 2));
  // The call still returns 1, but without system group 1 the line keeps its ends and gets no flag.
  EXPECT_EQ(Call(method::MakeConstructionAid, line, nullptr), 1);  // no system group 1: unchanged
  EXPECT_EQ(line->t2, VPt(1, 2));
  EXPECT_EQ(line->flags & DObject::ConstructionAid, 0);

  auto* aids = new Group("Pomožne črte", 1);
  // Property 10 of this group, 6, is the colour the aids take on.
  aids->SetProperty(10, new int16_t(6), true);
  drawing_.groups.Append(aids);
  struct Case {
    VPt a, b, t1, t2;
  } cases[] = {
      {VPt(0, 0), VPt(1, 2), VPt(-5000, -10000), VPt(5000, 10000)},
      {VPt(3, 1), VPt(3, 5), VPt(3, -10000), VPt(3, 10000)},
      {VPt(2, 1), VPt(0, 1), VPt(-10000, 1), VPt(10000, 1)},
      // A line beyond 10 m keeps its length: the frame grows to it.
      {VPt(0, 5), VPt(25000, 5), VPt(-25000, 5), VPt(25000, 5)},
  };
  for (const Case& c : cases) {
    DLine* aid = AddLine(c.a, c.b);
    EXPECT_EQ(Call(method::MakeConstructionAid, aid, nullptr), 1);
    EXPECT_EQ(aid->t1, c.t1);
    EXPECT_EQ(aid->t2, c.t2);
    // The aid gets the ConstructionAid flag but not NotSaved.
    EXPECT_EQ(aid->flags & (DObject::ConstructionAid | DObject::NotSaved), DObject::ConstructionAid);
    ASSERT_EQ(aid->Groups().Count(), 1);
    EXPECT_EQ(*aid->color.Value(), 6);
  }
}

}  // namespace

/*
 * Tests that moves, rotations, mirrors, scales and coordinate-system transforms carry lines,
 * circles, arcs and ellipses onto the images of their points. Each Step maps a point itself
 * through the point helpers. Apply turns the same Step into the matching operation record and runs
 * it through a per-class table of static methods. The test compares the shape's centre, size and
 * arc ends with the Step's images of the source points. Ends must swap when a step reverses
 * orientation, and cutOut must follow the start. Further tests cover the results the operations
 * state and the inputs they refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/catalog/transform_params.h"
#include "model/conic/arc_range.h"
#include "model/objects/circle_transforms.h"
#include "model/objects/d_line.h"
#include "model/objects/ellipse_transforms.h"
#include "model/point_transforms.h"
#include "model/virt_coord_system.h"
#include "tests/model/objects/conic_shapes.h"

namespace {

enum class Op { Move, Transform, Rotate, Mirror, Scale };

// One move, turn, mirror, scale or transform, and what it does to a point.
struct Step {
  const char* id;
  Op op;
  VPt point1, point2;  // the vector; the centre; the axis points
  // angle serves only Rotate, sx and sy only Scale, and cs only Transform; the builders leave the
  // rest neutral.
  double angle = 0, sx = 1, sy = 1;
  VirtCoordSystem cs;

  // RotateAbout, MirrorAbout and ScaleAbout change p in place, which is why p is taken by value
  // and returned after the call.
  VPt Image(VPt p) const {
    switch (op) {
      case Op::Move: return p + point1;
      case Op::Transform: return cs.Transform(p);
      case Op::Rotate: RotateAbout(p, point1, Angle(angle, true)); return p;
      case Op::Mirror: MirrorAbout(p, point1, point2); return p;
      case Op::Scale: ScaleAbout(p, point1, sx, sy); return p;
    }
    return p;
  }
  // The per-axis factors are 1 for moves, rotations and mirrors.
  double FactorX() const { return op == Op::Transform ? cs.scaleX : op == Op::Scale ? sx : 1; }
  double FactorY() const { return op == Op::Transform ? cs.scaleY : op == Op::Scale ? sy : 1; }
  // A step reverses orientation when it mirrors or when exactly one factor is negative. So -1, 1
  // exchanges the ends, and -2, -2 does not.
  bool Exchanges() const { return op == Op::Mirror || (FactorX() < 0) != (FactorY() < 0); }
};

VirtCoordSystem System(double sx, double sy, double rotation, VPt offset);

Step Move(const char* id, VPt v) { return Step{id, Op::Move, v, VPt(), 0, 1, 1, VirtCoordSystem()}; }
Step Turn(const char* id, VPt centre, double angle) {
  return Step{id, Op::Rotate, centre, VPt(), angle, 1, 1, VirtCoordSystem()};
}
Step MirrorIn(const char* id, VPt a, VPt b) { return Step{id, Op::Mirror, a, b, 0, 1, 1, VirtCoordSystem()}; }
Step ScaleBy(const char* id, VPt centre, double sx, double sy) {
  return Step{id, Op::Scale, centre, VPt(), 0, sx, sy, VirtCoordSystem()};
}
Step TransformBy(const char* id, const VirtCoordSystem& cs) { return Step{id, Op::Transform, VPt(), VPt(), 0, 1, 1, cs}; }

VirtCoordSystem System(double sx, double sy, double rotation, VPt offset) {
  VirtCoordSystem cs;
  cs.scaleX = sx;
  cs.scaleY = sy;
  cs.SetRotation(Angle(rotation, true));
  cs.offset = offset;
  return cs;
}

// The leading nullptr in each record is its target, which this sets before running method on
// source. params is a copy, so every call gets its own record.
template <class Shape, class Params>
int Into(int (*method)(Shape*, Params*), Shape& source, Shape& target, Params params) {
  params.target = &target;
  return method(&source, &params);
}

template <class Shape, class Ops>
int Apply(const Step& step, Shape& source, Shape& target) {
  // angle and centre are locals because RotateParam takes pointers to them, which stay valid
  // through the call.
  Angle angle(step.angle, true);
  VPt centre = step.point1;
  switch (step.op) {
    case Op::Move: return Into(Ops::VectorMove, source, target, VectorMoveParam{nullptr, step.point1});
    case Op::Rotate: return Into(Ops::Rotate, source, target, RotateParam{nullptr, &angle, &centre, nullptr});
    case Op::Mirror: return Into(Ops::Mirror, source, target, MirrorParam{nullptr, step.point1, step.point2, nullptr});
    case Op::Scale: return Into(Ops::Scale, source, target, ScaleParam{nullptr, step.sx, step.sy, step.point1, nullptr});
    case Op::Transform: {
      VirtCoordSystem cs = step.cs;
      // Transform has no separate target and changes target in place. This is why the tests copy
      // the source into target beforehand.
      return Ops::Transform(&target, &cs);
    }
  }
  return 0;
}

// Tables of static members, so Apply can name the same five operations for every class.
struct CircleOps {
  static constexpr auto VectorMove = circle_ops::VectorMove;
  static constexpr auto Rotate = circle_ops::Rotate;
  static constexpr auto Mirror = circle_ops::Mirror;
  static constexpr auto Scale = circle_ops::Scale;
  static constexpr auto Transform = circle_ops::Transform;
};
// The line's own methods, in the same form.
struct LineOps {
  static int VectorMove(DLine* l, VectorMoveParam* p) { return l->VectorMove(p); }
  static int Rotate(DLine* l, RotateParam* p) { return l->Rotate(p); }
  static int Mirror(DLine* l, MirrorParam* p) { return l->Mirror(p); }
  static int Scale(DLine* l, ScaleParam* p) { return l->Scale(p); }
  static int Transform(DLine* l, VirtCoordSystem* cs) { return l->Transform(cs); }
};
struct EllipseOps {
  static constexpr auto VectorMove = ellipse_ops::VectorMove;
  static constexpr auto Rotate = ellipse_ops::Rotate;
  static constexpr auto Mirror = ellipse_ops::Mirror;
  static constexpr auto Scale = ellipse_ops::Scale;
  static constexpr auto Transform = ellipse_ops::Transform;
};

// Steps whose image of a circle is a circle, so that every class follows
// the points exactly; the ellipse also takes unequal and mirrored scales.
const std::vector<Step>& SimilarSteps() {
  // Built once for the whole run. The -400-degree turn goes past a full rotation, and the mirrors
  // and negative factors exercise the exchange of arc ends.
  static const std::vector<Step> steps = {
      Move("move", VPt(3, -4)),
      Turn("rotate 90 about (1,0)", VPt(1, 0), 90),
      Turn("rotate -400", VPt(-2, 5), -400),
      MirrorIn("mirror in the x axis", VPt(0, 0), VPt(1, 0)),
      MirrorIn("mirror in a slanted axis", VPt(1, 2), VPt(4, 3)),
      ScaleBy("scale 2", VPt(1, 1), 2, 2),
      ScaleBy("scale -1, 1", VPt(0, 0), -1, 1),
      ScaleBy("scale 1, -1", VPt(2, 0), 1, -1),
      ScaleBy("scale -2, -2", VPt(0, 1), -2, -2),
      TransformBy("transform turned and scaled", System(2, 2, 90, VPt(100, 50))),
      TransformBy("transform mirrored in x", System(-1, 1, 0, VPt(100, 0))),
      TransformBy("transform mirrored in y and turned", System(3, -3, 30, VPt(0, 7))),
      TransformBy("transform mirrored in both", System(-1, -1, 0, VPt())),
  };
  return steps;
}

// Whether the point lies on the ellipse (its implicit equation).
double EllipseResidual(const DEllipse& e, const VPt& p) {
  // Moves p into the ellipse's frame by taking off the centre and turning back by rotation. The
  // hypot of the scaled coordinates is 1 on the ellipse, so the residual is 0 there, negative
  // inside and positive outside.
  VPt v = p - e.centre;
  RotateAbout(v, VPt(), -e.rotation);
  return std::hypot(v.x / e.a, v.y / e.b) - 1.0;
}

template <class Shape>
void ExpectEndsFollow(const Step& step, const Shape& source, const Shape& image, const std::string& id) {
  // A whole arc must stay whole with cutOut unchanged. A partial arc's image must start and end at
  // the step's images of the source ends, swapped for an orientation-reversing step.
  if (IsWholeArc(source.start, source.end)) {
    EXPECT_TRUE(IsWholeArc(image.start, image.end)) << id;
    EXPECT_EQ(image.cutOut, source.cutOut) << id;
    return;
  }
  const VPt s = step.Image(PointAt(source, source.start)), e = step.Image(PointAt(source, source.end));
  const bool exchanged = step.Exchanges();
  ExpectPoint(PointAt(image, image.start), exchanged ? e : s, id.c_str(), 1e-9);
  ExpectPoint(PointAt(image, image.end), exchanged ? s : e, id.c_str(), 1e-9);
  // Each partial source here has cutOut 1, so the expected 1 or 2 rests on that.
  EXPECT_EQ(image.cutOut, exchanged ? 2 : 1) << id << ": the radius line stays at the image of the start";
}

}  // namespace

TEST(ConicTransforms, CirclesAndArcsFollowTheirPoints) {
  const DCircle shapes[] = {MakeCircle(VPt(5, 2), 3), MakeCircle(VPt(5, 2), 3, 20, 110, 1),
                            MakeCircle(VPt(-1, 4), 2, 300, 40, 1)};
  for (const Step& step : SimilarSteps()) {
    for (const DCircle& shape : shapes) {
      DCircle source = shape, target = shape;
      // The start angle tells the three shapes apart: 0, 20 and 300.
      const std::string id = std::string(step.id) + " of " + std::to_string(shape.start.Degrees());
      ASSERT_EQ((Apply<DCircle, CircleOps>(step, source, target)), 1) << id;
      ExpectPoint(target.centre, step.Image(shape.centre), id.c_str());
      // For these steps |sx| equals |sy|, so the larger absolute factor is the scale itself. It is
      // 2 for scale 2 and 3 for the system with factors 3 and -3.
      EXPECT_NEAR(target.radius, shape.radius * std::fmax(std::fabs(step.FactorX()), std::fabs(step.FactorY())), 1e-12)
          << id;
      ExpectEndsFollow(step, shape, target, id);
    }
  }
}

// Steps of every kind, unequal and mirrored scales among them.
std::vector<Step> AllSteps() {
  std::vector<Step> steps = SimilarSteps();
  steps.push_back(ScaleBy("scale 2, 3", VPt(1, -1), 2, 3));
  steps.push_back(ScaleBy("scale -2, 0.5", VPt(0, 0), -2, 0.5));
  steps.push_back(TransformBy("transform 2, -3 turned", System(2, -3, 75, VPt(4, 4))));
  return steps;
}

// Lines take every step, unequal scales included, since each step maps a segment onto the segment
// between the images of its ends.
TEST(ConicTransforms, LinesFollowTheirEnds) {
  for (const Step& step : AllSteps()) {
    const DLine line(VPt(1, 2), VPt(-3, 7));
    DLine source = line, target = line;
    ASSERT_EQ((Apply<DLine, LineOps>(step, source, target)), 1) << step.id;
    ExpectPoint(target.t1, step.Image(line.t1), step.id);
    ExpectPoint(target.t2, step.Image(line.t2), step.id);
  }
}

TEST(ConicTransforms, EllipsesFollowTheirPoints) {
  const std::vector<Step> steps = AllSteps();
  const DEllipse shapes[] = {MakeEllipse(VPt(5, 2), 4, 2, 30), MakeEllipse(VPt(5, 2), 4, 2, 30, 20, 110, 1),
                             MakeEllipse(VPt(-1, 4), 2, 3, 0, 300, 40, 1)};
  for (const Step& step : steps) {
    for (const DEllipse& shape : shapes) {
      DEllipse source = shape, target = shape;
      const std::string id = std::string(step.id) + " of " + std::to_string(shape.start.Degrees());
      ASSERT_EQ((Apply<DEllipse, EllipseOps>(step, source, target)), 1) << id;
      ExpectPoint(target.centre, step.Image(shape.centre), id.c_str());
      EXPECT_GT(target.a, 0) << id;
      EXPECT_GT(target.b, 0) << id;
      // The image must be in normal form: positive semi-axes and a rotation from 0 to 180 degrees.
      EXPECT_GE(target.rotation.Degrees(), 0) << id;
      EXPECT_LE(target.rotation.Degrees(), 180) << id;
      // The images of three source points, at polar 0, 45 and 200 degrees, must satisfy the
      // image's equation. This checks the image's shape, beyond its centre and ends.
      for (double polar : {0.0, 45.0, 200.0})
        EXPECT_NEAR(EllipseResidual(target, step.Image(PointAt(shape, Angle(polar, true)))), 0, 1e-9) << id;
      ExpectEndsFollow(step, shape, target, id);
    }
  }
}

// The cases the operations state themselves.
TEST(ConicTransforms, StatedCases) {
  DCircle quarter = MakeCircle(VPt(), 1, 0, 90), target = quarter;
  // Scaling x by -1 sends the end at 0 to 180 and leaves the one at 90 in place. The orientation
  // flips, so the new start is 90 and the end 180.
  ScaleParam flip{&target, -1, 1, VPt(), nullptr};
  ASSERT_EQ(circle_ops::Scale(&quarter, &flip), 1);
  EXPECT_EQ(target.start.Degrees(), 90);
  EXPECT_EQ(target.end.Degrees(), 180);

  DCircle circle = MakeCircle(VPt(1, 1), 2);
  VirtCoordSystem cs = System(2, 3, 0, VPt());
  ASSERT_EQ(circle_ops::Transform(&circle, &cs), 1);
  EXPECT_EQ(circle.radius, 6);  // a circle stays a circle: the larger factor

  DEllipse turned = MakeEllipse(VPt(), 4, 2, 30, 10, 50), mirrored = turned;
  MirrorParam inX{&mirrored, VPt(0, 0), VPt(1, 0), nullptr};
  ASSERT_EQ(ellipse_ops::Mirror(&turned, &inX), 1);
  // Mirroring in the x axis turns rotation 30 into -30, kept as 150. Measured from that axis, a
  // frame angle t becomes 180 - t, so 10 and 50 go to 170 and 130, exchanged into start 130 and
  // end 170.
  EXPECT_NEAR(mirrored.rotation.Degrees(), 150, 1e-12);
  EXPECT_NEAR(mirrored.start.Degrees(), 130, 1e-12);
  EXPECT_NEAR(mirrored.end.Degrees(), 170, 1e-12);

  DEllipse small = MakeEllipse(VPt(1, 0), 2, 1, 30), doubled = small;
  ScaleParam two{&doubled, 2, 2, VPt(), nullptr};
  // A uniform scale of 2 doubles both semi-axes and keeps the rotation.
  ASSERT_EQ(ellipse_ops::Scale(&small, &two), 1);
  EXPECT_NEAR(doubled.a, 4, 1e-12);
  EXPECT_NEAR(doubled.b, 2, 1e-12);
  EXPECT_NEAR(doubled.rotation.Degrees(), 30, 1e-12);
}

TEST(ConicTransforms, Refusals) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  DCircle circle = MakeCircle(VPt(1, 1), 2, 10, 20), target = circle;
  // The target is first moved to (7, 7), so a write by any of the refused calls below would show.
  target.centre = VPt(7, 7);
  MirrorParam noAxis{&target, VPt(3, 3), VPt(3, 3), nullptr};
  EXPECT_EQ(circle_ops::Mirror(&circle, &noAxis), 0);
  EXPECT_EQ(target.centre, VPt(7, 7));
  DLine line;
  VectorMoveParam wrongTarget{&line, VPt(1, 1)};
  EXPECT_EQ(circle_ops::VectorMove(&circle, &wrongTarget), 0);
  EXPECT_EQ(line.t1, VPt());
  // A NaN factor is refused, like the mirror with two equal axis points and the target of another
  // class.
  ScaleParam nanScale{&target, nan, 1, VPt(), nullptr};
  EXPECT_EQ(circle_ops::Scale(&circle, &nanScale), 0);
  EXPECT_EQ(target.centre, VPt(7, 7));

  DEllipse ellipse = MakeEllipse(VPt(), 2, 1, 0), other = ellipse;
  MirrorParam noEllipseAxis{&other, VPt(), VPt(), nullptr};
  EXPECT_EQ(ellipse_ops::Mirror(&ellipse, &noEllipseAxis), 0);
  VectorMoveParam toLine{&line, VPt(1, 1)};
  EXPECT_EQ(ellipse_ops::VectorMove(&ellipse, &toLine), 0);
  VirtCoordSystem infinite = System(std::numeric_limits<double>::infinity(), 1, 0, VPt());
  // An infinite scale factor is refused, and the ellipse keeps a at 2.
  EXPECT_EQ(ellipse_ops::Transform(&ellipse, &infinite), 0);
  EXPECT_EQ(ellipse.a, 2);
}

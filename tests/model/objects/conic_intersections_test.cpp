/*
 * Tests the intersection of lines, circles and ellipses. Each call receives two picks and the
 * other object in an IsectParam, and the test reads back the return code and the chosen crossing.
 * The first test calls each class pairing directly and checks the refusals for the same object or
 * an object of the wrong class. The second test reaches the circle's operation through an
 * ObjectSupervisor's registered method tables. That path needs the property lists and descriptors
 * built first and released afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/catalog/object_supervisor.h"
#include "model/objects/conic_intersections.h"
#include "model/objects/d_line.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/object_descriptors.h"
#include "model/pairs/isect_param.h"
#include "model/properties/pd_list.h"
#include "tests/model/objects/conic_shapes.h"

namespace {

// Fills only the two picks and the other object; a caller sets further members, such as client,
// itself.
IsectParam Picks(VPt* pick1, VPt* pick2, DObject* other) {
  IsectParam param;
  param.pick1 = pick1;
  param.pick2 = pick2;
  param.other = other;
  return param;
}

}  // namespace

// The crossings come back on the true curves; the record's chosen point and
// code name the one nearest the picks.
TEST(ConicIntersections, EveryPairOfClasses) {
  const double h = std::sqrt(100.0 - 7.5 * 7.5);  // circles r 10 at (0,0) and (15,0) cross at (7.5, +-h)
  DLine line(VPt(7.5, -20), VPt(7.5, 20));
  DCircle circle = MakeCircle(VPt(), 10), other = MakeCircle(VPt(15, 0), 10);
  // ellipse is 10 by 10 at the other circle's centre, so it meets circle at the same two points;
  // flat is 10 by 5 at the origin.
  DEllipse ellipse = MakeEllipse(VPt(15, 0), 10, 10, 0), flat = MakeEllipse(VPt(), 10, 5, 0);
  // Both picks lie at y 9, above the x axis, so the upper crossing is the one expected.
  VPt up(7, 9), alsoUp(8, 9);
  const VPt upper(7.5, h);

  IsectParam lineCircle = Picks(&up, &alsoUp, &circle);
  EXPECT_EQ(line_ops::IntersectCircle(&line, &lineCircle) & 0xF00, 0x200);
  ExpectPoint(lineCircle.chosen, upper, "line with circle", 1e-9);
  EXPECT_EQ(lineCircle.code, 0x103);

  IsectParam circles = Picks(&up, &alsoUp, &other);
  EXPECT_EQ(circle_ops::IntersectCircle(&circle, &circles) & 0xF00, 0x200);
  ExpectPoint(circles.chosen, upper, "circle with circle", 1e-9);

  // This ellipse call takes the circle as its other object.
  IsectParam circleEllipse = Picks(&up, &alsoUp, &circle);
  EXPECT_EQ(ellipse_ops::IntersectCircle(&ellipse, &circleEllipse) & 0xF00, 0x200);
  ExpectPoint(circleEllipse.chosen, upper, "ellipse with circle", 1e-9);

  IsectParam lineEllipse = Picks(&up, &alsoUp, &flat);
  // The vertical line x = 0 meets flat at (0, 5) and (0, -5); picks at y 6 select the upper point.
  VPt top(0, 6), alsoTop(0.1, 6);
  lineEllipse.pick1 = &top;
  lineEllipse.pick2 = &alsoTop;
  DLine vertical(VPt(0, -20), VPt(0, 20));
  EXPECT_EQ(line_ops::IntersectEllipse(&vertical, &lineEllipse) & 0xF00, 0x200);
  ExpectPoint(lineEllipse.chosen, VPt(0, 5), "line with ellipse", 1e-9);

  IsectParam ellipses = Picks(&up, &alsoUp, &flat);
  EXPECT_EQ(ellipse_ops::IntersectEllipse(&ellipse, &ellipses), 0x20F);  // two crossings, on both

  // The same object, or an other object of the wrong class, gives nothing.
  IsectParam self = Picks(&up, &alsoUp, &circle);
  EXPECT_EQ(circle_ops::IntersectCircle(&circle, &self), 0);
  IsectParam selfEllipse = Picks(&up, &alsoUp, &ellipse);
  EXPECT_EQ(ellipse_ops::IntersectEllipse(&ellipse, &selfEllipse), 0);
  IsectParam wrong = Picks(&up, &alsoUp, &line);
  EXPECT_EQ(line_ops::IntersectCircle(&line, &wrong), 0);
  EXPECT_EQ(circle_ops::IntersectCircle(&circle, &wrong), 0);
  EXPECT_EQ(ellipse_ops::IntersectEllipse(&ellipse, &wrong), 0);
}

// Through the registered tables: a circle's 1123 swaps the pair and runs
// the line's 1127.
TEST(ConicIntersections, ThroughTheMethodTables) {
  // The property lists and descriptors must exist before methods are added and descriptors
  // registered. The inner block ends the supervisor and the objects before the release calls run.
  BuildObjectPDList();
  BuildGroupPDList();
  BuildObjectDescriptors();
  {
    AddDLineMethods(*DLineDescriptor());
    AddDCircleMethods(*DCircleDescriptor());
    ObjectSupervisor supervisor;
    supervisor.Register(DLineDescriptor());
    supervisor.Register(DCircleDescriptor());
    DLine line(VPt(-20, 0), VPt(20, 0));
    DCircle circle = MakeCircle(VPt(), 10);
    // The line y = 0 crosses the circle at (10, 0) and (-10, 0); picks near x 10 select (10, 0).
    VPt nearRight(9, 1), alsoRight(11, 0);
    IsectParam param = Picks(&nearRight, &alsoRight, &line);
    param.client = &supervisor;
    EXPECT_EQ(supervisor.CallMethod(1123, &circle, &param) & 0xF00, 0x200);
    ExpectPoint(param.chosen, VPt(10, 0), "circle with line", 1e-9);
  }
  ReleaseObjectDescriptors();
  ReleasePropertyRegistries();
}

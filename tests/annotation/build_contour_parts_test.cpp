// A hatch's contour from the outline found around a pick: corners become
// vertices, and a contour too large for the file's count is refused aloud.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/boundary/build_contour_parts.h"
#include "model/contour/contour.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_line.h"
#include "tests/model/objects/line_fixture.h"

namespace {

class BuildContour : public LineTest {
 protected:
  void Rectangle(double x0, double y0, double x1, double y1) {
    const VPt c[] = {VPt(x0, y0), VPt(x1, y0), VPt(x1, y1), VPt(x0, y1)};
    for (int i = 0; i < 4; ++i) root_.Add(std::make_unique<DLine>(c[i], c[(i + 1) % 4]));
  }
  void Circle(VPt centre, double r) {
    auto circle = std::make_unique<DCircle>();
    circle->centre = centre;
    circle->radius = r;
    circle->start = Angle(0, true);
    circle->end = Angle(360, true);
    root_.Add(std::move(circle));
  }
  Contour contour_;
};

TEST_F(BuildContour, OutlineAndIslandCornersBecomeVerticesInOrder) {
  Rectangle(0, 0, 100, 100);
  Circle(VPt(50, 50), 20);
  ASSERT_EQ(BuildContourParts(root_, VPt(5, 50), contour_, nullptr), 1);
  ASSERT_EQ(contour_.Count(), 5 + 73);
  for (int i = 0; i < contour_.Count(); ++i) EXPECT_EQ(contour_[i].Kind(), 1) << i;
  EXPECT_EQ(contour_[0].start, contour_[4].start);    // the outline closes
  EXPECT_EQ(contour_[5].start, contour_[77].start);   // so does the island
  EXPECT_TRUE(messages_->Messages().empty());
}

TEST_F(BuildContour, NoOutlineLeavesTheContourEmpty) {
  Rectangle(0, 0, 10, 10);
  contour_.FillFromPolygons({{VPt(1, 1), VPt(2, 2)}});
  EXPECT_EQ(BuildContourParts(root_, VPt(50, 50), contour_, nullptr), 0);
  EXPECT_EQ(contour_.Count(), 0);
}

// 450 whole circles as islands: each face fits a hatch, all of them
// together (5 + 450 * 73 corners) do not.
TEST_F(BuildContour, TooManyCornersInAllIsRefusedWithAMessage) {
  Rectangle(0, 0, 1000, 1000);
  for (int i = 0; i < 450; ++i) Circle(VPt(20 + (i % 30) * 32, 20 + (i / 30) * 32), 10);
  EXPECT_EQ(BuildContourParts(root_, VPt(5, 990), contour_, nullptr), 0);
  EXPECT_EQ(contour_.Count(), 0);
  ASSERT_EQ(messages_->Messages().size(), 1u);
  EXPECT_EQ(messages_->Titles()[0], "Napaka");
}

}  // namespace

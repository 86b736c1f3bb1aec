// Lines, conics and the document skeleton, as text and as rendered.

#include <gtest/gtest.h>

#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "tests/document/svg/svg_fixture.h"

namespace svg_test {
namespace {

using SvgShapes = SvgExportTest;

TEST_F(SvgShapes, APlainDrawingMatchesItsGoldenExport) {
  // Colour 1 is red in the fixture's palette; the golden export fixes how the own width of 0.25 is
  // written.
  AddLine(VPt(10, 10), VPt(90, 10), 1)->width.SetOwn(0.25);
  auto circle = std::make_unique<DCircle>();
  circle->centre = VPt(30, 30);
  circle->radius = 10;
  // Start 0 and end 360 make a whole circle.
  circle->start = Angle(0, true);
  circle->end = Angle(360, true);
  Add(std::move(circle));
  // Over a half turn: written as two arcs.
  auto arc = std::make_unique<DCircle>();
  arc->centre = VPt(60, 30);
  arc->radius = 5;
  arc->start = Angle(0, true);
  arc->end = Angle(270, true);
  // The golden text fixes how this cutOut value is drawn around the three-quarter arc.
  arc->cutOut = 3;
  Add(std::move(arc));
  auto ellipse = std::make_unique<DEllipse>();
  ellipse->centre = VPt(80, 30);
  ellipse->a = 8;
  ellipse->b = 4;
  ellipse->rotation = Angle(30, true);
  ellipse->start = Angle(0, true);
  ellipse->end = Angle(90, true);
  ellipse->lineType.SetOwn(1);
  Add(std::move(ellipse));
  const std::string svg = Export();
  const std::string golden =
#include "tests/document/svg/golden_plain.inc"
      ;
  // Exact comparison, with line ends already reduced to LF by Export.
  EXPECT_EQ(svg, golden);
  EXPECT_TRUE(InkedNear(VPt(50, 10)));   // the line
  EXPECT_TRUE(InkedNear(VPt(20, 30)));   // the circle's left
  // A radius of 4 pixels at zoom 4 is 1 mm around the centre, well inside the radius of 10.
  EXPECT_FALSE(InkedNear(VPt(30, 30), 4));  // its empty centre
  EXPECT_TRUE(InkedNear(VPt(60, 25)));   // the arc's bottom (270 degrees)
  // The point (64.5, 26.5) lies about 5.7 from the centre (60, 30), inside the quarter from 270 to
  // 360 degrees that the arc never sweeps.
  EXPECT_FALSE(InkedNear(VPt(64.5, 26.5), 1));  // the open quarter
}

// An arc whose ends are equal is empty: the screen shows a point, so the
// export writes no circle for it, only its radius line. Ends a whole turn
// apart make the whole conic.
TEST_F(SvgShapes, AnArcWhoseEndsMeetIsEmptyAndOneOfAWholeTurnIsWhole) {
  auto empty = std::make_unique<DCircle>();
  empty->centre = VPt(20, 25);
  empty->radius = 10;
  empty->start = Angle(90, true);
  empty->end = Angle(90, true);
  // The radius line is the only thing written for it, running from (20, 25) to (20, 35) at 90
  // degrees with radius 10.
  empty->cutOut = 1;
  Add(std::move(empty));
  auto flat = std::make_unique<DEllipse>();
  flat->centre = VPt(50, 25);
  flat->a = 8;
  flat->b = 4;
  flat->start = Angle(30, true);
  flat->end = Angle(30, true);
  Add(std::move(flat));
  auto turn = std::make_unique<DCircle>();
  turn->centre = VPt(80, 25);
  turn->radius = 10;
  // 10 to 370 degrees is one full turn, written as a single circle.
  turn->start = Angle(10, true);
  turn->end = Angle(370, true);
  Add(std::move(turn));
  const std::string svg = Export();
  EXPECT_EQ(svg.find("<path"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("<ellipse"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("<circle"), svg.rfind("<circle"));
  EXPECT_NE(svg.find("<circle cx='80.00'"), std::string::npos) << svg;
  // y is written negated: the drawing point (20, 35) becomes "20.00 -35.00".
  EXPECT_NE(svg.find("points='20.00 -25.00 20.00 -35.00'"), std::string::npos) << svg;
  EXPECT_TRUE(InkedNear(VPt(20, 30)));        // the radius line
  EXPECT_FALSE(InkedNear(VPt(10, 25), 2));    // no circle round it
  EXPECT_FALSE(InkedNear(VPt(42, 25), 2));    // no ellipse
  EXPECT_TRUE(InkedNear(VPt(70, 25)));        // the whole turn
}

TEST_F(SvgShapes, TheSheetCornerIsTheOriginAndFarLinesAreNotClamped) {
  // The sheet spans 1260 by 1000 units, with its corner at (100, 200).
  sheet_->extent = BoundingBox(VPt(100, 200), VPt(1360, 1200));
  AddLine(VPt(100, 200), VPt(1360, 1200));
  const std::string svg = Export();
  // Coordinates are taken relative to the corner with y negated: (1360, 1200) becomes (1260,
  // -1000), written in full rather than limited to any range.
  EXPECT_NE(svg.find("points='0.00 0.00 1260.00 -1000.00'"), std::string::npos) << svg;
  // Moving down by the sheet height of 1000 brings the negated y values back into 0..1000.
  EXPECT_NE(svg.find("<g transform='translate(0,1000.00)'>"), std::string::npos);
}

TEST_F(SvgShapes, ColoursOutsideThePaletteAndNonFiniteNumbersStayWellFormed) {
  // Colour 77 lies far outside the fixture's two-entry palette, and the NaN x tests the number
  // formatting.
  AddLine(VPt(0, 0), VPt(std::numeric_limits<double>::quiet_NaN(), 5), 77);
  const std::string svg = Export();
  EXPECT_NE(svg.find("class='g gggggg'"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("nan"), std::string::npos);
}

TEST_F(SvgShapes, HiddenAndDeletedObjectsAreNotWritten) {
  AddLine(VPt(1, 1), VPt(2, 2))->visibility.SetOwn(0);
  AddLine(VPt(3, 3), VPt(4, 4))->flags |= DObject::NotSaved;
  AddLine(VPt(5, 5), VPt(6, 6));
  const std::string svg = Export();
  EXPECT_EQ(svg.find("<polyline"), svg.rfind("<polyline"));
  EXPECT_NE(svg.find("5.00 -5.00"), std::string::npos);
}

// Export writes out.css next to out.svg, and the checks below use red, palette entry 1, as the
// example colour.
TEST_F(SvgShapes, TheStylesheetHoldsTheTemplateAndFourLinesPerColour) {
  Export();
  const std::string css = Unix(ReadAll(File("out.css")));
  EXPECT_NE(css.find("circle, ellipse, path, polyline { fill: none }"), std::string::npos);
  EXPECT_NE(css.find("\n.ggggff { stroke: rgb(255,0,0) }\n"), std::string::npos) << css;
  EXPECT_NE(css.find("\n.ggggfff { fill: rgb(255,0,0) }\n"), std::string::npos);
  EXPECT_NE(css.find("\n.fontggggff { fill:none; stroke: rgb(255,0,0); stroke-width:0.5 }\n"), std::string::npos);
  EXPECT_NE(css.find("\n.winggggff { fill:rgb(255,0,0); stroke: rgb(255,0,0); stroke-width:0.5 }\n"),
            std::string::npos);
}

}  // namespace
}  // namespace svg_test

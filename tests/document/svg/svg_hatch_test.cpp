// Hatches: filled with their islands left empty, or clipping a pattern.

#include <gtest/gtest.h>

#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "model/objects/d_symbol.h"
#include "tests/document/svg/svg_fixture.h"

namespace svg_test {
namespace {

class SvgHatches : public SvgExportTest {
 protected:
  // A square 10..40 with a square island 20..30, each loop closed, as the
  // boundary search gives them.
  DSraf* Hatch(int16_t color = 1) {
    auto hatch = std::make_unique<DSraf>();
    const std::vector<std::vector<VPt>> loops = {
        {VPt(10, 10), VPt(40, 10), VPt(40, 40), VPt(10, 40), VPt(10, 10)},
        {VPt(20, 20), VPt(30, 20), VPt(30, 30), VPt(20, 30), VPt(20, 20)},
    };
    EXPECT_TRUE(hatch->contour.FillFromPolygons(loops));
    return Add(std::move(hatch), color);
  }
};

TEST_F(SvgHatches, ASolidHatchLeavesItsIslandEmpty) {
  Hatch();
  const std::string svg = Export();
  const std::string golden =
#include "tests/document/svg/golden_hatch.inc"
      ;
  EXPECT_EQ(svg, golden);
  EXPECT_TRUE(InkedNear(VPt(15, 15), 0));
  EXPECT_FALSE(InkedNear(VPt(25, 25), 2));
  EXPECT_FALSE(InkedNear(VPt(45, 25), 2));
}

TEST_F(SvgHatches, LinePatternsAreClippedAndTurnAboutTheOrigin) {
  DSraf* hatch = Hatch();
  hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, 0)));
  hatch->ySpacing = 5;
  // Turned by 90 degrees about (2, 0): vertical lines at x = 2 + 5k.
  hatch->angle = Angle(90, true);
  hatch->origin = VPt(2, 0);
  const std::string svg = Export();
  EXPECT_NE(svg.find("<clipPath id='clip_1'>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("clip-rule='evenodd'"), std::string::npos);
  EXPECT_TRUE(InkedNear(VPt(12, 15), 1));
  EXPECT_FALSE(InkedNear(VPt(14.5, 15), 1));  // between two lines
  EXPECT_FALSE(InkedNear(VPt(22, 25), 2));    // the island
  EXPECT_FALSE(InkedNear(VPt(42, 15), 1));    // outside the contour
}

TEST_F(SvgHatches, SymbolPatternsPlaceOneBodyInTheHatchColourPerCell) {
  XBlock* block = doc_->OwnBlocks()->NewBlock("KROG");
  block->Add(std::make_unique<DLine>(VPt(0, 0), VPt(2, 0)));
  DSraf* hatch = Hatch(1);
  auto templ = std::make_unique<DSymbol>();
  templ->SetBlock(block);
  hatch->SetFillType(DSraf::Symbols, std::move(templ));
  hatch->xSpacing = 10;
  hatch->ySpacing = 10;
  const std::string svg = Export();
  EXPECT_NE(svg.find("<g clip-path='url(#clip_1)'>"), std::string::npos) << svg;
  size_t uses = 0;
  for (size_t at = svg.find("<use "); at != std::string::npos; at = svg.find("<use ", at + 1)) ++uses;
  EXPECT_EQ(uses, 16u);  // columns and rows at 10, 20, 30, 40
  EXPECT_NE(svg.find("<g id='sym_KROG'>\n<polyline class='g ggggff'"), std::string::npos);
  EXPECT_TRUE(InkedNear(VPt(11, 10), 1));
}

std::unique_ptr<CPCircle> Arc(VPt start, VPt centre, double radius, double from, double to, unsigned char flag) {
  auto part = std::make_unique<CPCircle>();
  part->start = start;
  part->centre = centre;
  part->radius = radius;
  part->startAngle = Angle(from, true);
  part->endAngle = Angle(to, true);
  part->flag = flag;
  return part;
}

TEST_F(SvgHatches, CircularPartsAddOrCutTheirSegmentsAsOnTheScreen) {
  // A whole circle alone: the disk.
  auto disk = std::make_unique<DSraf>();
  disk->contour.Append(Arc(VPt(80, 25), VPt(70, 25), 10, 0, 0, 0));
  Add(std::move(disk), 1);
  // A square 10..30 whose top edge bulges by a half disk (flag 0) and
  // whose lower half disk around (20, 20) is cut away (flag 1).
  auto square = std::make_unique<DSraf>();
  square->contour.Append(std::make_unique<ContourPart>(VPt(10, 10)));
  square->contour.Append(std::make_unique<ContourPart>(VPt(30, 10)));
  square->contour.Append(Arc(VPt(30, 30), VPt(20, 30), 10, 0, 180, 0));
  square->contour.Append(std::make_unique<ContourPart>(VPt(10, 30)));
  square->contour.Append(Arc(VPt(10, 30), VPt(20, 20), 5, 180, 360, 1));
  Add(std::move(square), 1);
  const std::string svg = Export();
  EXPECT_TRUE(InkedNear(VPt(70, 25), 0)) << svg;
  EXPECT_TRUE(InkedNear(VPt(78, 25), 0));
  EXPECT_FALSE(InkedNear(VPt(70, 36), 1));
  EXPECT_TRUE(InkedNear(VPt(20, 36), 0));   // the bulge
  EXPECT_TRUE(InkedNear(VPt(12, 12), 0));
  EXPECT_TRUE(InkedNear(VPt(20, 22), 0));   // above the cut
  EXPECT_FALSE(InkedNear(VPt(20, 17), 1));  // the cut half disk
  EXPECT_FALSE(InkedNear(VPt(20, 42), 1));
}

TEST_F(SvgHatches, APatternFinerThanTheCapIsFilledSolid) {
  DSraf* hatch = Hatch();
  hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, 0)));
  hatch->ySpacing = 1e-9;
  const std::string svg = Export();
  EXPECT_EQ(svg.find("<polyline"), std::string::npos);
  EXPECT_NE(svg.find("<path class='ggggfff' fill-rule='evenodd'"), std::string::npos);
  EXPECT_LT(svg.size(), 5000u);
}

}  // namespace
}  // namespace svg_test

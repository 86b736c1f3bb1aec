// Symbols (one body per block and colour, placed by a transform) and paged
// exports.

#include <gtest/gtest.h>

#include "model/groups/group.h"
#include "model/objects/d_symbol.h"
#include "tests/document/svg/svg_fixture.h"

namespace svg_test {
namespace {

class SvgSymbols : public SvgExportTest {
 protected:
  // A block "R&D #1" of the drawing's own: a filled-looking cross of two
  // lines from its origin to (10, 0) and (0, 5).
  XBlock* Block() {
    XBlock* block = doc_->OwnBlocks()->NewBlock("R&D #1");
    block->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 0)));
    block->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0, 5)));
    return block;
  }
  DSymbol* Place(XBlock* block, VPt at, double degrees, int16_t color = 0) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(block);
    symbol->position = at;
    symbol->rotation = Angle(degrees, true);
    return Add(std::move(symbol), color);
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(SvgSymbols, ARotatedSymbolPlacesOneBodyByItsTransform) {
  XBlock* block = Block();
  Place(block, VPt(50, 25), 90);
  Place(block, VPt(20, 10), 0);
  const std::string svg = Export();
  EXPECT_EQ(Count(svg, "<g id='sym_R_D__1'>"), 1) << svg;
  EXPECT_EQ(Count(svg, "xlink:href='#sym_R_D__1'"), 2);
  EXPECT_NE(svg.find("transform='matrix(0.000000,-1.000000,1.000000,0.000000,50.00,-25.00)'"), std::string::npos);
  // Rendered: the rotated symbol's block x axis runs up from (50, 25).
  EXPECT_TRUE(InkedNear(VPt(50, 32)));
  EXPECT_FALSE(InkedNear(VPt(57, 25), 2));
  EXPECT_TRUE(InkedNear(VPt(27, 10)));
}

TEST_F(SvgSymbols, EachColourGetsItsOwnBodyAndCyclesAreCut) {
  XBlock* block = Block();
  Place(block, VPt(10, 10), 0, 0);
  Place(block, VPt(30, 10), 0, 1);
  // The block places itself: its body leaves that use out.
  auto self = std::make_unique<DSymbol>();
  self->SetBlock(block);
  block->Add(std::move(self));
  auto empty = std::make_unique<DSymbol>();
  Add(std::move(empty));  // no block: nothing
  const std::string svg = Export();
  EXPECT_EQ(Count(svg, "<g id='sym_"), 2) << svg;
  EXPECT_EQ(Count(svg, "<use "), 2);
}

TEST_F(SvgSymbols, PagesAreGroupsWrittenOnceEachWithDefinitionsOnce) {
  auto* first = new Group("eins");
  auto* second = new Group("zwei");
  doc_->groups.Append(first);
  doc_->groups.Append(second);
  XBlock* block = Block();
  DSymbol* a = Place(block, VPt(10, 10), 0);
  DSymbol* b = Place(block, VPt(30, 10), 0);
  DLine* line = AddLine(VPt(0, 40), VPt(90, 40));
  a->AddToGroup(typeid(DSymbol), first, doc_);
  b->AddToGroup(typeid(DSymbol), second, doc_);
  line->AddToGroup(typeid(DLine), second, doc_);
  const std::string svg = Export();
  // The script's body comes from anim.xss: compared up to its start.
  const std::string golden =
#include "tests/document/svg/golden_paged.inc"
      ;
  const size_t script = svg.find("\tvar nframes");
  const size_t scriptEnd = svg.find("</script>\n");
  ASSERT_NE(scriptEnd, std::string::npos);
  EXPECT_EQ(svg.substr(0, script) + svg.substr(scriptEnd), golden);
  EXPECT_NE(svg.find("onload=\"on_load(evt)\""), std::string::npos);
  EXPECT_NE(svg.find("var nframes = 2;"), std::string::npos);
  EXPECT_NE(svg.find("<g id='frame_0' style='visibility:visible'>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<g id='frame_1' style='visibility:hidden'>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<g id='sym_"), 1);
  // The line is on the hidden second page only.
  EXPECT_GT(svg.find("points='0.00 -40.00"), svg.find("frame_1"));
  EXPECT_FALSE(InkedNear(VPt(45, 40)));
  EXPECT_TRUE(InkedNear(VPt(15, 10)));
}

TEST_F(SvgSymbols, GroupsWithOwnValuesAloneDoNotPage) {
  auto* group = new Group("barvni");
  int16_t red = 1;
  doc_->groups.Append(group);
  group->SetProperty(10, new int16_t(red), true);
  const std::string svg = Export();
  EXPECT_EQ(svg.find("nframes"), std::string::npos);
  EXPECT_EQ(svg.find("frame_"), std::string::npos);
}

}  // namespace
}  // namespace svg_test

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/palette/color_palette.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "platform/owl/dc.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/recording_surface.h"
#include "tests/model/objects/symbol_fixture.h"

namespace {

const owl::TColor Black(0, 0, 0);
const owl::TColor Red(255, 0, 0);
const owl::TColor Green(0, 255, 0);
const owl::TColor Blue(0, 0, 255);
constexpr int16_t RedIndex = 1, GreenIndex = 2, BlueIndex = 3;

class SymbolDrawTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    palette_.Flush();
    for (owl::TColor c : {Black, Red, Green, Blue}) palette_.Append(ColorItem(c, "barva"));
    view_.SetPalette(&palette_);
    view_.yDown = true;
    drawLog = &drawn_;
  }
  void TearDown() override {
    drawLog = nullptr;
    SymbolTest::TearDown();
  }

  // The calls that drawing the object made on a recording device context.
  std::vector<std::string> Recorded(const DObject& object) {
    auto surface = std::make_unique<gdi::RecordingSurface>();
    gdi::RecordingSurface* recording = surface.get();
    HDC hdc = gdi::CreateSurfaceDC(std::move(surface));
    std::vector<std::string> calls;
    {
      owl::TDC dc(hdc);
      DrawEnv env(&view_, &dc, &cs_, DrawMode::Normal);
      recording->Clear();
      object.Draw(env);
      calls = recording->Calls();
    }
    DeleteDC(hdc);
    return calls;
  }
  void DrawRoot(int32_t budget = -1) {
    DrawEnv env(&view_, nullptr, &cs_, DrawMode::Normal);
    env.budget = budget;
    root_.Draw(env);
    budgetLeft_ = env.budget;
  }
  std::vector<owl::TColor> DrawnColors() const {
    std::vector<owl::TColor> colors;
    for (const auto& [object, color] : drawn_) colors.push_back(color);
    return colors;
  }

  ColorPalette palette_;
  DrawingView view_;
  VirtCoordSystem cs_;
  DrawLog drawn_;
  int32_t budgetLeft_ = 0;
};

TEST_F(SymbolDrawTest, TheBlockIsPlacedThroughTheComposedSystem) {
  XBlock* block = libraries_.AddOwn("okno");
  AddRefPoint(*block, VPt(1, 0));
  DSymbol* symbol = AddSymbol(root_, block, VPt(10, 0));
  symbol->scaleX = 2;
  symbol->rotation = Angle(90, true);

  const BoundingBox box = symbol->GetBoundingRect(cs_);
  EXPECT_NEAR(box.min.x, 10, 1e-12);
  EXPECT_NEAR(box.min.y, 2, 1e-12);
  EXPECT_NEAR(symbol->Distance(cs_, VPt(10, 2)), 0, 1e-12);
  // The block point lands on the device point (10, 2): the cross around it.
  const std::vector<std::string> calls = Recorded(*symbol);
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[1], "MoveTo(6,-2)");
  EXPECT_EQ(calls[2], "LineTo(15,7)");
}

TEST_F(SymbolDrawTest, TheComposedSystemCombinesTheSymbolsPlacementWithTheEnvironments) {
  DSymbol symbol;
  symbol.position = VPt(1, 1);
  symbol.base = VPt(5, 6);
  symbol.rotation = Angle(30, true);
  symbol.scaleX = 2;
  symbol.scaleY = 3;
  VirtCoordSystem cs;
  cs.offset = VPt(100, 0);
  cs.scaleX = cs.scaleY = 10;
  cs.SetRotation(Angle(60, true));
  const VirtCoordSystem composed = symbol.ComposeCoordSystem(cs);
  EXPECT_EQ(composed.offset, cs.Transform(VPt(1, 1)));
  EXPECT_EQ(composed.origin, VPt(5, 6));
  EXPECT_EQ(composed.Rotation().Degrees(), 90);
  EXPECT_EQ(composed.scaleX, 20);
  EXPECT_EQ(composed.scaleY, 30);
  EXPECT_EQ(composed.Transform(VPt(5, 6)), composed.offset);  // the base lands on the position
}

// A symbol inside others lands where the product of their placements puts
// it, however deep: when the outer ones mirror (factors of opposite signs,
// as DXF files mirror their blocks), scale their axes unevenly with the
// inner one turned by quarters, and when a turned symbol sits in an
// unevenly scaled one, which shears it. It is drawn, measured and boxed
// there.
TEST_F(SymbolDrawTest, ASymbolInsideOthersLandsWhereAllOfThemPlaceIt) {
  struct Placement {
    double scaleX, scaleY, degrees;
  };
  struct Case {
    std::vector<Placement> placements;  // outermost first
  };
  const Case cases[] = {
      {{{-1, 1, 45}, {2, 3, 90}}},
      {{{1, -1, 0}, {1, 1, 30}}},
      {{{-2, 2, 10}, {1, 0.5, 200}}},
      {{{-1, -1, 0}, {2, 1, 30}}},
      {{{2, 1, 0}, {1.5, 0.5, 90}}},
      {{{-1, 2, 45}, {1, 1, 270}}},
      {{{3, 3, 20}, {1, 2, 35}}},
      // Sheared: a turn that is no quarter inside unequal factors.
      {{{2, 1, 0}, {1, 1, 30}}},
      {{{2, -1, 0}, {1, 1, 30}}},
      {{{2, 1, 15}, {1.5, 0.5, 30}}},
      {{{-1, 3, 200}, {2, 1, -40}}},
      {{{2, 1, 0}, {1, 3, 30}, {0.5, 2, 60}}},
      {{{1, -2, 10}, {2, 2, 45}, {-1, 1, 100}}},
      {{{2, 2, 30}, {1, 1, 90}, {1, 1, 0}}},
  };
  // The point p of a block seen through a placement: turned factors.
  const auto through = [](const Placement& at, VPt p) {
    const double r = at.degrees * std::numbers::pi / 180;
    const double x = p.x * at.scaleX, y = p.y * at.scaleY;
    return VPt(x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r));
  };
  for (const Case& c : cases) {
    // Block i holds the symbol of block i + 1 at (10, 2) on base (1, -1);
    // the innermost holds the reference point (3, 1).
    std::vector<XBlock*> blocks;
    for (size_t i = 0; i < c.placements.size(); ++i) blocks.push_back(libraries_.AddOwn("blok"));
    AddRefPoint(*blocks.back(), VPt(3, 1));
    std::vector<DSymbol*> symbols;
    symbols.push_back(AddSymbol(root_, blocks[0], VPt(100, 50)));
    for (size_t i = 1; i < blocks.size(); ++i) symbols.push_back(AddSymbol(*blocks[i - 1], blocks[i], VPt(10, 2)));
    std::string trace;
    for (size_t i = 0; i < symbols.size(); ++i) {
      const Placement& at = c.placements[i];
      symbols[i]->base = i == 0 ? VPt(2, 0) : VPt(1, -1);
      symbols[i]->scaleX = at.scaleX;
      symbols[i]->scaleY = at.scaleY;
      symbols[i]->rotation = Angle(at.degrees, true);
      trace += "(" + std::to_string(at.scaleX) + ", " + std::to_string(at.scaleY) + ", " +
               std::to_string(at.degrees) + ") ";
    }
    SCOPED_TRACE(trace);
    VPt expected(3, 1);
    for (size_t i = symbols.size(); i-- > 0;)
      expected = symbols[i]->position + through(c.placements[i], expected - symbols[i]->base);

    DSymbol* placed = symbols[0];
    const BoundingBox box = placed->GetBoundingRect(cs_);
    EXPECT_NEAR(box.min.x, expected.x, 1e-9);
    EXPECT_NEAR(box.min.y, expected.y, 1e-9);
    EXPECT_NEAR(placed->Distance(cs_, expected), 0, 1e-9);
    // The cross drawn around the device point (y down, a pixel a unit).
    const std::vector<std::string> calls = Recorded(*placed);
    ASSERT_GE(calls.size(), 2u);
    const int x = static_cast<int>(std::trunc(expected.x + 0.5)), y = static_cast<int>(std::trunc(expected.y + 0.5));
    EXPECT_EQ(calls[1], "MoveTo(" + std::to_string(x - 4) + "," + std::to_string(y - 4) + ")");
    root_.Remove(placed);
  }
}

TEST_F(SymbolDrawTest, MembersDrawInTheOutermostSymbolsColour) {
  XBlock* inner = libraries_.AddOwn("vijak");
  AddMark(*inner, VPt(0, 0))->color.SetOwn(BlueIndex);
  XBlock* outer = libraries_.AddOwn("okno");
  AddMark(*outer, VPt(0, 0))->color.SetOwn(BlueIndex);
  AddSymbol(*outer, inner)->color.SetOwn(GreenIndex);
  AddSymbol(root_, outer)->color.SetOwn(RedIndex);
  AddSymbol(root_, inner)->color.SetOwn(GreenIndex);
  AddMark(root_, VPt(0, 0))->color.SetOwn(BlueIndex);
  DrawRoot();
  EXPECT_EQ(DrawnColors(), (std::vector<owl::TColor>{Red, Red, Green, Blue}));
}

TEST_F(SymbolDrawTest, ColourRequestsInsideASymbolCountAgainstTheBudget) {
  XBlock* block = libraries_.AddOwn("okno");
  for (int i = 0; i < 3; ++i) AddMark(*block, VPt(i, 0));
  AddSymbol(root_, block);
  AddSymbol(root_, block);
  DrawRoot(4);
  EXPECT_EQ(drawn_.size(), 4u);  // three of the first symbol, one of the second
  EXPECT_EQ(budgetLeft_, 0);
}

TEST_F(SymbolDrawTest, ASymbolInsideItsOwnBlockDrawsNothingAndLetsGoOfTheBlock) {
  XBlock* block = libraries_.AddOwn("okno");
  AddMark(*block, VPt(0, 0));
  DSymbol* self = AddSymbol(*block, block);
  AddSymbol(root_, block);
  DrawRoot();
  EXPECT_EQ(drawn_.size(), 1u);
  EXPECT_EQ(self->Block(), nullptr);
}

TEST_F(SymbolDrawTest, ASymbolOfADrawingsTopBlockDrawsNothingAndLetsGoOfIt) {
  XBlock* top = libraries_.AddOwn("");
  AddMark(*top, VPt(0, 0));
  DSymbol* symbol = AddSymbol(root_, top);
  DrawRoot();
  EXPECT_TRUE(drawn_.empty());
  EXPECT_EQ(symbol->Block(), nullptr);
}

TEST_F(SymbolDrawTest, ASymbolWithoutABlockOrOwnerDrawsAndMeasuresNothing) {
  DSymbol loose;
  loose.SetBlock(libraries_.AddOwn("okno"));
  AddMark(*loose.Block(), VPt(0, 0));
  EXPECT_EQ(Recorded(loose), std::vector<std::string>{});
  DSymbol empty;
  EXPECT_EQ(empty.Distance(cs_, VPt()), DBL_MAX);
  const BoundingBox box = empty.GetBoundingRect(cs_);
  EXPECT_GT(box.min.x, box.max.x);
}

// Blocks that place each other: every walk ends, and every member is met
// at least once.
class SymbolCycleTest : public SymbolDrawTest {
 protected:
  // A holds a mark at (1, 0) and a symbol of B at (10, 0); B holds a mark at
  // (2, 0) and a symbol of A; with direct = true A holds a symbol of A.
  void Build(bool direct) {
    a_ = libraries_.AddOwn("A");
    AddMark(*a_, VPt(1, 0));
    if (direct) {
      inner_ = AddSymbol(*a_, a_, VPt(10, 0));
    } else {
      b_ = libraries_.AddOwn("B");
      AddMark(*b_, VPt(2, 0));
      inner_ = AddSymbol(*a_, b_, VPt(10, 0));
      AddSymbol(*b_, a_, VPt(10, 0));
    }
    placed_ = AddSymbol(root_, a_, VPt(100, 0));
  }

  XBlock* a_ = nullptr;
  XBlock* b_ = nullptr;
  DSymbol* inner_ = nullptr;
  DSymbol* placed_ = nullptr;
};

TEST_F(SymbolCycleTest, ASymbolInItsOwnBlockIsMeasuredAndBoxedWithoutEndlessRecursion) {
  Build(true);
  EXPECT_EQ(inner_->Distance(cs_, VPt(0, 0)), DBL_MAX);
  EXPECT_GT(inner_->GetBoundingRect(cs_).min.x, inner_->GetBoundingRect(cs_).max.x);
  EXPECT_EQ(a_->Distance(cs_, VPt(1, 3)), 3);
  EXPECT_EQ(placed_->Distance(cs_, VPt(101, 4)), 4);
  const BoundingBox box = placed_->GetBoundingRect(cs_);
  EXPECT_EQ(box.min, VPt(101, 0));
  EXPECT_EQ(box.max, VPt(101, 0));
  EXPECT_EQ(inner_->Block(), a_);  // measuring keeps the link
}

TEST_F(SymbolCycleTest, TwoBlocksPlacingEachOtherAreDrawnMeasuredAndBoxedToAnEnd) {
  Build(false);
  DrawRoot();
  ASSERT_FALSE(drawn_.empty());
  EXPECT_LE(drawn_.size(), 4u);
  EXPECT_EQ(placed_->Distance(cs_, VPt(101, 0)), 0);
  EXPECT_EQ(placed_->Distance(cs_, VPt(112, 0)), 0);  // B's mark through A's symbol of B
  const BoundingBox box = placed_->GetBoundingRect(cs_);
  EXPECT_EQ(box.min.x, 101);
  EXPECT_GE(box.max.x, 112);
  EXPECT_EQ(a_->Distance(cs_, VPt(1, 0)), 0);
  EXPECT_EQ(inner_->Block(), b_);  // no link is lost
  EXPECT_EQ(b_->First()->Next(), b_->Members().Tail());
  EXPECT_EQ(static_cast<DSymbol*>(b_->Members().Tail())->Block(), a_);
}

}  // namespace

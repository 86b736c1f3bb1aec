// Symbols nested as deep as a drawing can nest them are drawn and measured
// without running out of stack, and symbols that show smaller than a pixel
// cost a pixel, however much their blocks place.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "model/objects/d_line.h"
#include "model/objects/display_list.h"
#include "model/palette/color_palette.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "platform/owl/dc.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/recording_surface.h"
#include "tests/model/memory_canvas.h"
#include "tests/model/objects/symbol_fixture.h"

namespace {

constexpr int kWidth = 240, kHeight = 160;
constexpr int16_t kRedIndex = 1, kBlueIndex = 2;

// A line that counts how often it draws itself.
class CountedLine : public DLine {
 public:
  using DLine::DLine;
  int Draw(DrawEnv& env) const override {
    ++draws;
    return DLine::Draw(env);
  }
  static inline int draws = 0;
};

class DeepSymbolsTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    palette_.Flush();
    for (owl::TColor c : {owl::TColor(0, 0, 0), owl::TColor(255, 0, 0), owl::TColor(0, 0, 255)})
      palette_.Append(ColorItem(c, "barva"));
    view_.SetPalette(&palette_);
    view_.windowRect = owl::TRect(0, 0, kWidth, kHeight);
    CountedLine::draws = 0;
  }

  void Show(const BoundingBox& box) {
    view_.windowRect = owl::TRect(0, 0, kWidth, kHeight);
    view_.ZoomTo(box);
  }

  std::vector<owl::TColor> Drawn(const DBlock& block) {
    MemoryCanvas canvas(kWidth, kHeight);
    DrawEnv env(&view_, &canvas.Dc(), &cs_, DrawMode::Normal);
    block.Draw(env);
    return canvas.Pixels();
  }
  std::vector<owl::TColor> DrawnInTurn(const DBlock& block) {
    const DisplayList::MembersInTurn inTurn;
    return Drawn(block);
  }

  ColorPalette palette_;
  DrawingView view_;
  VirtCoordSystem cs_;
};

// Block j holds a line at its origin and a symbol of block j + 1, placed
// one step on, so that block j's line lands at (j % 100, j / 100); the top
// symbol is red and its blocks' lines blue.
TEST_F(DeepSymbolsTest, SymbolsNestedThousandsDeepAreDrawnAndMeasuredWithoutRecursion) {
  constexpr int kDepth = 6000;
  std::vector<XBlock*> blocks;
  for (int j = 0; j < kDepth; ++j) blocks.push_back(libraries_.AddOwn(("B" + std::to_string(j)).c_str()));
  DBlock flat;
  flat.SetDrawing(&drawing_);
  for (int j = 0; j < kDepth; ++j) {
    blocks[j]->Add(std::make_unique<DLine>(VPt(0, 0), VPt(0.5, 0.5)))->color.SetOwn(kBlueIndex);
    if (j + 1 < kDepth) AddSymbol(*blocks[j], blocks[j + 1], (j + 1) % 100 ? VPt(1, 0) : VPt(-99, 1));
    const VPt at(j % 100, j / 100);
    flat.Add(std::make_unique<DLine>(at, at + VPt(0.5, 0.5)))->color.SetOwn(kRedIndex);
  }
  DSymbol* top = AddSymbol(root_, blocks[0]);
  top->color.SetOwn(kRedIndex);
  Show(BoundingBox(VPt(-2, -2), VPt(102, 62)));

  const std::vector<owl::TColor> expected = Drawn(flat);
  EXPECT_EQ(Drawn(root_), expected) << "from the display lists";
  EXPECT_EQ(DrawnInTurn(root_), expected) << "member by member";

  // A context that is no raster (a picture, a printer) has every member
  // draw itself.
  auto surface = std::make_unique<gdi::RecordingSurface>();
  gdi::RecordingSurface* recording = surface.get();
  HDC hdc = gdi::CreateSurfaceDC(std::move(surface));
  {
    owl::TDC dc(hdc);
    DrawEnv env(&view_, &dc, &cs_, DrawMode::Normal);
    root_.Draw(env);
  }
  int lines = 0;
  for (const std::string& call : recording->Calls()) lines += call.rfind("LineTo", 0) == 0;
  DeleteDC(hdc);
  EXPECT_EQ(lines, kDepth);

  const BoundingBox box = top->GetBoundingRect(cs_);
  EXPECT_EQ(box.min, VPt(0, 0));
  EXPECT_EQ(box.max, VPt(99.5, 59.5));
  EXPECT_EQ(root_.GetBoundingRect(cs_).max, VPt(99.5, 59.5));
  EXPECT_EQ(top->Distance(cs_, VPt(42.25, 57.25)), 0);
  EXPECT_EQ(root_.Distance(cs_, VPt(99.5, 60.5)), 1);
  EXPECT_TRUE(top->MayLieWithin(cs_, VPt(99.5, 60.5), 1.5));
  EXPECT_FALSE(top->MayLieWithin(cs_, VPt(99.5, 62), 1));
  std::vector<const DBlock*> walked;
  const ObjectReach reach = top->ReachOf(cs_, walked);
  EXPECT_EQ(reach.box.max, VPt(99.5, 59.5));
  EXPECT_EQ(walked.size(), static_cast<size_t>(kDepth));
}

// Block j places block j + 1 twice, at half its size, side by side; the
// last block holds a line. A symbol of the first block drawn smaller than
// a pixel sets that pixel in its colour without walking the 2^n lines.
TEST_F(DeepSymbolsTest, ASymbolSmallerThanAPixelSetsItsPixelWithoutExpandingItsBlock) {
  for (const int depth : {8, 24}) {
    SCOPED_TRACE(depth);
    std::vector<XBlock*> blocks;
    for (int j = 0; j <= depth; ++j)
      blocks.push_back(libraries_.AddOwn(("P" + std::to_string(depth) + "_" + std::to_string(j)).c_str()));
    for (int j = 0; j < depth; ++j) {
      for (const double x : {0.0, 0.5}) {
        DSymbol* half = AddSymbol(*blocks[j], blocks[j + 1], VPt(x, 0));
        half->scaleX = half->scaleY = 0.5;
      }
    }
    blocks[depth]->Add(std::make_unique<CountedLine>(VPt(0, 0), VPt(1, 1)));
    while (root_.First()) root_.Remove(root_.First());
    DSymbol* top = AddSymbol(root_, blocks[0], VPt(40, 30));
    top->scaleX = top->scaleY = 0.05;
    top->color.SetOwn(kRedIndex);
    Show(BoundingBox(VPt(0, 0), VPt(100, 60)));

    CountedLine::draws = 0;
    const std::vector<owl::TColor> drawn = Drawn(root_);
    EXPECT_EQ(CountedLine::draws, 0) << "the lines were drawn";
    const owl::TPoint pixel = view_.WorldToScreen(VPt(40, 30));
    EXPECT_EQ(drawn[pixel.y * kWidth + pixel.x], owl::TColor(255, 0, 0));
    if (depth <= 8) {
      EXPECT_EQ(drawn, DrawnInTurn(root_)) << "drawn in full";
    }
  }
}

}  // namespace

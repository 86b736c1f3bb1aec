/*
 * Checks how a drawing environment takes its palette from the view and turns palette indexes into
 * colours. It also checks that each colour request spends a drawing budget, and that a single
 * colour override replaces every index, with nested overrides restored in order. The fixture
 * writes a two-entry palette into the settings before building it, so index 0 is red, index 1 is
 * green and every other index lies outside.
 */
#include <gtest/gtest.h>

#include "model/palette/color_palette.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "tests/model/memory_canvas.h"
#include "tests/model/settings_fixture.h"

namespace {

// COLORREF keeps red in the low byte, so the ini entry 0x0000FF equals kRed and 0x00FF00 equals
// kGreen.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A view on a drawing whose palette is red, green.
class DrawEnvTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    WriteIni("[ColorPalette]\r\nRdeča=0x0000FF\r\nZelena=0x00FF00\r\n");
    palette_ = std::make_unique<ColorPalette>();
    view_.SetPalette(palette_.get());
  }

  std::unique_ptr<ColorPalette> palette_;
  DrawingView view_;
  VirtCoordSystem system_;
  MemoryCanvas canvas_{4, 4};
};

TEST_F(DrawEnvTest, DrawsOnTheViewsPaletteTransparently) {
  canvas_.Dc().SetBkMode(OPAQUE);
  // The constructor switches the canvas to a transparent background, which is why the test makes
  // it opaque first.
  DrawEnv env(&view_, &canvas_.Dc(), &system_, DrawMode::Picture);
  EXPECT_EQ(env.palette, palette_.get());
  EXPECT_EQ(env.mode, DrawMode::Picture);
  EXPECT_EQ(env.budget, -1);
  EXPECT_EQ(GetBkMode(canvas_.Dc().GetAttributeHDC()), TRANSPARENT);
  EXPECT_EQ(env.GetColor(0), kRed);
  EXPECT_EQ(env.GetColor(1), kGreen);
}

TEST_F(DrawEnvTest, AnIndexOutsideThePaletteGivesBlack) {
  DrawEnv env(&view_, &canvas_.Dc(), &system_, DrawMode::Normal);
  // Index 2 is the first past the two entries, and the int16_t extremes check that no index wraps
  // back into the palette.
  for (int16_t index : {int16_t{-1}, int16_t{2}, int16_t{32767}, int16_t{-32768}})
    EXPECT_EQ(env.GetColor(index), RGB(0, 0, 0)) << index;

  // Without a palette every index is outside it.
  DrawEnv computing(&view_, &system_);
  EXPECT_EQ(computing.dc, nullptr);
  EXPECT_EQ(computing.palette, nullptr);
  EXPECT_EQ(computing.GetColor(0), RGB(0, 0, 0));
}

TEST_F(DrawEnvTest, EveryColourRequestSpendsThePositiveBudget) {
  DrawEnv env(&view_, &canvas_.Dc(), &system_, DrawMode::Normal);
  // A budget of 1 allows one request. At 0 it stays at 0 and the limit is reached. A budget of -1
  // stands for no limit and is never spent.
  env.budget = 1;
  EXPECT_FALSE(env.DrawLimitReached());
  env.GetColor(0);
  EXPECT_EQ(env.budget, 0);
  EXPECT_TRUE(env.DrawLimitReached());
  env.GetColor(0);
  EXPECT_EQ(env.budget, 0);

  env.budget = -1;
  for (int i = 0; i < 3; ++i) env.GetColor(0);
  EXPECT_EQ(env.budget, -1);
  EXPECT_FALSE(env.DrawLimitReached());
}

TEST_F(DrawEnvTest, AnOverrideReplacesEveryColourAndIsRestoredExactly) {
  DrawEnv env(&view_, &canvas_.Dc(), &system_, DrawMode::Normal);
  const DrawEnv::ColorOverride none = env.SetColorOverride(kBlue);
  // The returned value is the state before the call, off here, so restoring it later turns the
  // override off.
  EXPECT_FALSE(none.on);
  EXPECT_EQ(env.GetColor(0), kBlue);
  EXPECT_EQ(env.GetColor(7), kBlue);

  // Nested: the inner override hands back the outer one.
  const DrawEnv::ColorOverride outer = env.SetColorOverride(kGreen);
  EXPECT_EQ(outer, (DrawEnv::ColorOverride{true, kBlue}));
  EXPECT_EQ(env.GetColor(0), kGreen);
  // Restoring hands back the override it replaces, here green, and puts blue back in force.
  EXPECT_EQ(env.RestoreColorOverride(outer), (DrawEnv::ColorOverride{true, kGreen}));
  EXPECT_EQ(env.GetColor(0), kBlue);

  env.RestoreColorOverride(none);
  EXPECT_EQ(env.GetColor(0), kRed);
}

TEST_F(DrawEnvTest, TheColourConstructorStartsWithTheOverride) {
  DrawEnv env(&view_, &canvas_.Dc(), &system_, owl::TColor(kBlue));
  EXPECT_EQ(env.mode, DrawMode::Normal);
  EXPECT_EQ(env.GetColor(1), kBlue);
  EXPECT_EQ(env.SetColorOverride(kGreen), (DrawEnv::ColorOverride{true, kBlue}));
}

}  // namespace

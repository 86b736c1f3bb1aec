// Texts drawn straight into a drawing pass's pixels set those their own
// Draw sets through the context: vector and TrueType texts of every size
// from below a pixel to larger than the picture, turned by quarter turns
// and any angle, in every layout and decoration, copied, inverted, xored,
// masked, clipped and shifted, marked in one colour, with a widened pen and
// under a sheared system; and bands of one picture drawn by threads at
// once show what one pass shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "annotation/fonts/font_lists.h"
#include "annotation/text/d_text.h"
#include "model/objects/direct_canvas.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"
#include "platform/owl/gdi_objects.h"
#include "platform/win/direct_raster.h"
#include "tests/annotation/banded_drawing.h"
#include "tests/annotation/text_fixture.h"
#include "tests/model/memory_canvas.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr double kScale = 3;  // pixels per millimetre

// An environment whose pens come out wider than the objects ask.
class WideningEnv : public DrawEnv {
 public:
  using DrawEnv::DrawEnv;
  double MapWidth(double width) const override { return width + 0.7; }
};

class TextDirect : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    view_.origin = owl::TPoint(0, kHeight);
    view_.scale = kScale;
    view_.world = BoundingBox(VPt(0, 0), VPt(kWidth / kScale, kHeight / kScale));
  }

  static FontListElement* StrokeFont() {
    char name[DText::FontNameSize] = "SIMP_SLO";
    return ObtainFontElement(name);
  }

  // Texts of every kind spread over the picture and beyond it, some far
  // larger than it; a third in one colour as marked ones are drawn.
  std::vector<std::unique_ptr<DText>> RandomTexts(unsigned seed, int count, const char* faces[3]) {
    std::mt19937 random(seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    static constexpr const char* contents[] = {"Besedilo", "Dve\r\nvrstici _D", "12,5 m_G", "_a_b\nx_+",
                                               "\x8A\xC8\x8E \x9A\xE8", "W",  "",        "`skrito"};
    std::vector<std::unique_ptr<DText>> texts;
    for (int i = 0; i < count; ++i) {
      auto text = std::make_unique<DText>();
      text->refPoint = VPt(uniform(-10, kWidth / kScale + 10), uniform(-10, kHeight / kScale + 10));
      text->height = std::pow(10.0, uniform(-1.5, 1.6)) * (below(40) == 0 ? 8 : 1);
      text->charWidth = static_cast<int16_t>(uniform(30, 150));
      text->spacing = static_cast<int16_t>(uniform(0, 100));
      text->lineSpacing = uniform(1, 2);
      text->angle = Angle(below(5) < 2 ? 90.0 * below(4) : uniform(0, 360), true);
      text->alignment = static_cast<uint8_t>(below(4));
      text->direction = static_cast<uint8_t>(below(5) == 0);
      text->decoration = static_cast<uint8_t>(below(4));
      text->italic = below(3) == 0;
      text->proportional = below(2) == 0;
      if (below(2)) {
        text->trueType = 1;
        text->SetFontName(faces[below(3)]);
      } else {
        text->SetFontName("SIMP_SLO");
        text->fontElement = StrokeFont();
      }
      text->color.SetOwn(static_cast<int16_t>(below(3)));
      text->text.Assign(contents[below(static_cast<int>(std::size(contents)))]);
      texts.push_back(std::move(text));
    }
    return texts;
  }

  // The colour a text is drawn in when marked.
  static std::optional<owl::TColor> MarkOf(size_t i) {
    if (i % 3 != 0) return std::nullopt;
    return owl::TColor(static_cast<uint8_t>(40 * i), 20, 200);
  }

  DrawingView view_;
  VirtCoordSystem system_;
};

// A way of preparing the context and the environment alike for both roads.
struct Mode {
  const char* id;
  std::function<void(owl::TDC&)> prepare;
  bool widened = false;
  bool sheared = false;
};

TEST_F(TextDirect, DrawsThePixelsOfItsOwnDrawInEveryMode) {
  const char* faces[3] = {"Arial", "Times New Roman", "Courier New"};
  const std::vector<Mode> modes = {
      {"copied", [](owl::TDC&) {}},
      {"inverted", [](owl::TDC& dc) { dc.SetROP2(R2_NOT); }},
      {"xored", [](owl::TDC& dc) { dc.SetROP2(R2_XORPEN); }},
      {"masked", [](owl::TDC& dc) { dc.SetROP2(R2_MASKPEN); }},
      {"clipped and shifted, spaced",
       [](owl::TDC& dc) {
         dc.SelectClipRgn(owl::TRegion(owl::TRect(20, 10, 140, 100)));
         dc.SetWindowOrg(owl::TPoint(-13, 9));
         dc.SetTextCharacterExtra(3);
       }},
      {"opaque background", [](owl::TDC& dc) { dc.SetBkMode(OPAQUE); }},
      {"widened pens", [](owl::TDC&) {}, true},
      {"widened pens, inverted", [](owl::TDC& dc) { dc.SetROP2(R2_NOT); }, true},
      {"under a sheared system, inverted", [](owl::TDC& dc) { dc.SetROP2(R2_NOT); }, false, true},
  };
  VirtCoordSystem sheared;
  sheared.SetInnerRotation(Angle(35, true));
  sheared.SetRotation(Angle(20, true));
  sheared.scaleX = 1.3;
  sheared.scaleY = 0.6;
  sheared.offset = VPt(8, 3);
  for (unsigned seed = 1; seed <= 4; ++seed) {
    const std::vector<std::unique_ptr<DText>> texts = RandomTexts(seed, 60, faces);
    for (const Mode& mode : modes) {
      MemoryCanvas inTurn(kWidth, kHeight), direct(kWidth, kHeight);
      auto draw = [&](MemoryCanvas& canvas, bool straight) {
        canvas.FillWithPattern();
        VirtCoordSystem* system = mode.sheared ? &sheared : &system_;
        std::unique_ptr<DrawEnv> env =
            mode.widened ? std::make_unique<WideningEnv>(&view_, &canvas.Dc(), system, DrawMode::Normal)
                         : std::make_unique<DrawEnv>(&view_, &canvas.Dc(), system, DrawMode::Normal);
        env->palette = nullptr;
        mode.prepare(canvas.Dc());
        std::optional<DirectRaster> raster;
        std::optional<DirectCanvas> onRaster;
        if (straight) {
          raster = DirectRaster::Of(canvas.Dc().GetHDC());
          ASSERT_TRUE(raster);
          onRaster.emplace(*raster);
        }
        for (size_t i = 0; i < texts.size(); ++i) {
          DrawEnv::ColorOverride saved;
          if (MarkOf(i)) saved = env->SetColorOverride(*MarkOf(i));
          if (straight) {
            EXPECT_TRUE(texts[i]->DrawDirect(*env, *onRaster));
          } else {
            texts[i]->Draw(*env);
          }
          if (MarkOf(i)) env->RestoreColorOverride(saved);
        }
        if (raster) raster->Finish();
      };
      draw(inTurn, false);
      draw(direct, true);
      int differ = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differ += inTurn.At(x, y) != direct.At(x, y);
      EXPECT_EQ(differ, 0) << "seed " << seed << ", " << mode.id;
      // The context as the calls leave it: spacing, the pen's place.
      EXPECT_EQ(inTurn.Dc().GetTextCharacterExtra(), direct.Dc().GetTextCharacterExtra()) << mode.id;
      POINT inTurnAt{}, directAt{};
      GetCurrentPositionEx(inTurn.Dc().GetHDC(), &inTurnAt);
      GetCurrentPositionEx(direct.Dc().GetHDC(), &directAt);
      EXPECT_EQ(inTurnAt.x, directAt.x) << "seed " << seed << ", " << mode.id;
      EXPECT_EQ(inTurnAt.y, directAt.y) << "seed " << seed << ", " << mode.id;
    }
  }
}

// A pass split into bands drawn by threads at once, over the same texts,
// measured by none before and in fonts of sizes not made before: each band
// shows what one pass over the whole picture shows there. (Run under a
// thread sanitizer, this also tells whether drawing writes to a text or to
// what fonts keep without a lock.)
TEST_F(TextDirect, BandsDrawnByThreadsAtOnceShowWhatOnePassDraws) {
  const char* faces[3] = {"Liberation Sans Narrow", "DejaVu Serif", "Arial"};
  for (const int rop : {R2_COPYPEN, R2_NOT}) {
    // Each road its own texts, none measured yet.
    const std::vector<std::unique_ptr<DText>> once = RandomTexts(40 + rop, 150, faces);
    const std::vector<std::unique_ptr<DText>> banded = RandomTexts(40 + rop, 150, faces);
    MemoryCanvas whole(kWidth, kHeight), bands(kWidth, kHeight);
    constexpr int kBands = 4;
    std::vector<int> drawn(kBands, 0);
    bands.Dc().SetROP2(rop);
    DrawInBands(
        bands.Dc(), kWidth, kHeight, kBands,
        [&] {
          auto env = std::make_unique<DrawEnv>(&view_, &bands.Dc(), &system_, DrawMode::Normal);
          env->palette = nullptr;
          return env;
        },
        [&](int band, DrawEnv& env, DirectCanvas& canvas) {
          for (size_t i = 0; i < banded.size(); ++i) {
            DrawEnv::ColorOverride saved;
            if (MarkOf(i)) saved = env.SetColorOverride(*MarkOf(i));
            drawn[band] += banded[i]->DrawDirect(env, canvas);
            if (MarkOf(i)) env.RestoreColorOverride(saved);
          }
        });
    {
      DrawEnv env(&view_, &whole.Dc(), &system_, DrawMode::Normal);
      env.palette = nullptr;
      whole.Dc().SetROP2(rop);
      std::optional<DirectRaster> raster = DirectRaster::Of(whole.Dc().GetHDC());
      ASSERT_TRUE(raster);
      DirectCanvas canvas(*raster);
      for (size_t i = 0; i < once.size(); ++i) {
        DrawEnv::ColorOverride saved;
        if (MarkOf(i)) saved = env.SetColorOverride(*MarkOf(i));
        once[i]->DrawDirect(env, canvas);
        if (MarkOf(i)) env.RestoreColorOverride(saved);
      }
      raster->Finish();
    }
    for (int band = 0; band < kBands; ++band) EXPECT_EQ(drawn[band], static_cast<int>(banded.size()));
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) differ += whole.At(x, y) != bands.At(x, y);
    EXPECT_EQ(differ, 0) << "raster operation " << rop;
  }
}

}  // namespace

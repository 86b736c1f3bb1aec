// A drawing of 20 000 TrueType and 20 000 vector texts: drawing all of it
// into a full-HD image, and picking the nearest object in it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "annotation/fonts/font_lists.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "bench/short_run.h"
#include "model/objects/d_block.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "model/virt_coord_system.h"
#include "platform/owl/dc.h"

namespace {

constexpr int Columns = 200;
const int Rows = ShortBenchRun() ? 20 : 200;  // one TrueType and one vector text in each cell
constexpr double CellWidth = 10;
constexpr double CellHeight = 5.4;

// The texts on a grid of 200 x 200 cells of 10 x 5.4 mm, seen whole in a
// 1920 x 1080 image (a little under 1 pixel per millimetre, texts 3 to 4
// pixels high), as dimension values of a large plan appear.
class TextDrawing : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override {
    BuildTextModule();
    block_ = std::make_unique<DBlock>();
    char font[] = "SIMP_SLO";
    FontListElement* element = ObtainFontElement(font);
    for (int i = 0; i < Columns * Rows; ++i) {
      const VPt cell((i % Columns) * CellWidth, (i / Columns) * CellHeight);
      for (int trueType = 0; trueType < 2; ++trueType) {
        auto text = std::make_unique<DText>();
        text->refPoint = VPt(cell.x, cell.y + trueType * CellHeight / 2);
        text->height = 2.5;
        text->charWidth = 70;
        text->spacing = 80;
        text->lineSpacing = 1.5;
        text->proportional = trueType != 0;
        text->trueType = static_cast<uint8_t>(trueType);
        text->SetFontName(trueType ? "Arial" : "SIMP_SLO");
        text->fontElement = trueType ? nullptr : element;
        char value[16];
        std::snprintf(value, sizeof value, "%d,%d", i % 997, i % 10);
        text->text.Assign(value);
        block_->Add(std::move(text));
      }
    }
  }
  void TearDown(benchmark::State&) override {
    block_.reset();
    ReleaseTextModule();
  }

 protected:
  std::unique_ptr<DBlock> block_;
};

BENCHMARK_DEFINE_F(TextDrawing, Draw)(benchmark::State& state) {
  owl::TMemoryDC reference;
  owl::TBitmap bitmap(reference, 1920, 1080);
  owl::TMemoryDC dc(bitmap);
  DrawingView view;
  view.windowRect = owl::TRect(0, 0, 1920, 1080);
  view.ZoomTo(BoundingBox(VPt(0, 0), VPt(Columns * CellWidth, Rows * CellHeight)));
  VirtCoordSystem cs;
  for (auto _ : state) {
    state.PauseTiming();
    dc.PatBlt(owl::TRect(0, 0, 1920, 1080), WHITENESS);
    state.ResumeTiming();
    DrawEnv env(&view, &dc, &cs, owl::TColor(0, 0, 0));
    block_->Draw(env);
  }
}

BENCHMARK_DEFINE_F(TextDrawing, FindNearest)(benchmark::State& state) {
  VirtCoordSystem cs;
  const VPt point(Columns * CellWidth / 2 + 0.3, Rows * CellHeight / 2 + 0.4);
  for (auto _ : state) {
    double distance = 0;
    benchmark::DoNotOptimize(
        block_->FindNearest(cs, point, distance, nullptr, Nesting::Recurse, nullptr, FrozenMembers::Skip));
  }
}

BENCHMARK_REGISTER_F(TextDrawing, Draw)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(TextDrawing, FindNearest)->Unit(benchmark::kMillisecond);

}  // namespace

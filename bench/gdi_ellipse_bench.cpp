// Ellipses and arcs on a bitmap: filled node dots (as every node of a
// drawing paints), hollow circle outlines and quarter arcs, a thousand of
// each per iteration.
#include <benchmark/benchmark.h>

#include "platform/win/wingdi.h"

namespace {

constexpr int kFigures = 1000;

// Holds a memory device context with a 1024 x 768 bitmap selected into it; the destructor selects
// the previous bitmap back before deleting the bitmap and the context.
class Canvas {
 public:
  Canvas() : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, 1024, 768)) {
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_ = nullptr;
};

// Spreads the figure centres over the bitmap: X runs from 20 to 999 and Y from 20 to 739, e.g. i =
// 30 gives X = 20 + 1110 % 980 = 150. Even the largest box, +21, ends at 1020 x 760, inside the
// bitmap.
int X(int i) { return 20 + (i * 37) % 980; }
int Y(int i) { return 20 + (i * 53) % 720; }

void BM_GdiNodeDots(benchmark::State& state) {
  Canvas canvas;
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SelectObject(canvas.dc(), brush);
  for (auto _ : state) {
    // The box spans -4 to +7 around each centre, a dot 11 pixels across. The null pen leaves only
    // the blue fill to paint.
    for (int i = 0; i < kFigures; ++i) Ellipse(canvas.dc(), X(i) - 4, Y(i) - 4, X(i) + 7, Y(i) + 7);
  }
  state.SetItemsProcessed(state.iterations() * kFigures);
  // The stock brush goes back in first, because the canvas restores only its bitmap and the
  // created brush must not be deleted while it is still selected.
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
}
BENCHMARK(BM_GdiNodeDots);

void BM_GdiCircleOutlines(benchmark::State& state) {
  Canvas canvas;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(canvas.dc(), pen);
  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  for (auto _ : state) {
    // A box of 41 x 31 pixels; the null brush leaves the inside unpainted, so only the outline
    // costs.
    for (int i = 0; i < kFigures; ++i) Ellipse(canvas.dc(), X(i) - 20, Y(i) - 15, X(i) + 21, Y(i) + 16);
  }
  state.SetItemsProcessed(state.iterations() * kFigures);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}
BENCHMARK(BM_GdiCircleOutlines);

void BM_GdiQuarterArcs(benchmark::State& state) {
  Canvas canvas;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(canvas.dc(), pen);
  for (auto _ : state) {
    for (int i = 0; i < kFigures; ++i) {
      // The arc starts at the rightmost point (X + 20, Y) and ends at the top (X, Y - 20). In the
      // default counterclockwise direction that is one quarter of the circle.
      Arc(canvas.dc(), X(i) - 20, Y(i) - 20, X(i) + 21, Y(i) + 21, X(i) + 20, Y(i), X(i), Y(i) - 20);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFigures);
  SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}
BENCHMARK(BM_GdiQuarterArcs);

}  // namespace

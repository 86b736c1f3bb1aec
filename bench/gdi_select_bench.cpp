// Selecting pens, brushes and a font into a device context and back, as
// every paint of a drawing does for each colour and line style it draws.
#include <benchmark/benchmark.h>

#include "platform/win/wingdi.h"
#include "platform/win/wingdi_text.h"

namespace {

void BM_GdiSelectObject(benchmark::State& state) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (auto _ : state) {
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBrush);
    benchmark::DoNotOptimize(SelectObject(dc, oldPen));
  }
  state.SetItemsProcessed(state.iterations() * 6);
  DeleteDC(dc);
  DeleteObject(pen);
  DeleteObject(brush);
}
BENCHMARK(BM_GdiSelectObject);

}  // namespace

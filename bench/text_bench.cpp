// Measuring and drawing 10 000 texts of 20 characters into a 1920 x 1080
// image, upright and turned, as a drawing full of labels does on a repaint.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/short_run.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

// A short run measures 1 000 texts, a full one 10 000.
const int TextCount = ShortBenchRun() ? 1000 : 10000;
constexpr int TextLength = 20;
constexpr int Width = 1920;
constexpr int Height = 1080;

// Words of a drawing's labels, with the code page's own letters.
const std::vector<std::string>& Texts() {
  // Built once, on the first call; the fixed seed gives the same texts on every run.
  static const std::vector<std::string> texts = [] {
    static constexpr const char* kWords[] = {"Šrafura ", "zid ", "okno 120 ", "Čelo ", "ležišče ", "fi 45 ",
                                             "kota ", "žleb ", "A-A ", "1:50 "};
    std::vector<std::string> all;
    unsigned seed = 12345;
    for (int i = 0; i < TextCount; ++i) {
      std::string text;
      while (text.size() < TextLength) {
        // Linear congruential step; unsigned arithmetic wraps, and bits from 16 up pick one of the
        // ten words.
        seed = seed * 1103515245 + 12345;
        text += kWords[(seed >> 16) % std::size(kWords)];
      }
      // The loop adds words until there are at least 20 characters; this cuts the last word off at
      // exactly 20.
      text.resize(TextLength);
      all.push_back(text);
    }
    return all;
  }();
  return texts;
}

HFONT LabelFont(int escapement) {
  // Negative height asks for a character height of 13 units; escapement and orientation are both
  // in tenths of a degree, so 300 turns the text by 30 degrees.
  return CreateFont(-13, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
}

void BM_MeasureTexts(benchmark::State& state) {
  const std::vector<std::string>& texts = Texts();
  HDC dc = GetDC(nullptr);
  HFONT font = LabelFont(0);
  // The previous font is kept so it can be selected back before the label font is deleted.
  HGDIOBJ previous = SelectObject(dc, font);
  for (auto _ : state) {
    long total = 0;
    for (const std::string& text : texts) {
      SIZE size{};
      GetTextExtentPoint32(dc, text.data(), TextLength, &size);
      total += size.cx;
    }
    // The summed widths are kept from the optimiser so the measuring loop is not dropped.
    benchmark::DoNotOptimize(total);
  }
  SelectObject(dc, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
}
BENCHMARK(BM_MeasureTexts)->Unit(benchmark::kMillisecond);

void DrawTexts(benchmark::State& state, int escapement) {
  const std::vector<std::string>& texts = Texts();
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, Width, Height);
  HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  HFONT font = LabelFont(escapement);
  HGDIOBJ previousFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  for (auto _ : state) {
    // Clears the image to white at the start of each repaint.
    PatBlt(dc, 0, 0, Width, Height, WHITENESS);
    for (size_t i = 0; i < texts.size(); ++i) {
      // Spreads the texts over the image: i = 1 draws at (97, 76); x stays below 1820 and y
      // between 15 and 1074.
      const int x = static_cast<int>(i * 97 % (Width - 100)), y = static_cast<int>(i * 61 % (Height - 20)) + 15;
      TextOut(dc, x, y, texts[i].data(), TextLength);
    }
  }
  // The font and bitmap are selected out before they are deleted, and the DC goes last.
  SelectObject(dc, previousFont);
  DeleteObject(font);
  SelectObject(dc, previousBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void BM_DrawTexts(benchmark::State& state) { DrawTexts(state, 0); }
BENCHMARK(BM_DrawTexts)->Unit(benchmark::kMillisecond);

// Escapement 300: each label turned by 30 degrees.
void BM_DrawTurnedTexts(benchmark::State& state) { DrawTexts(state, 300); }
BENCHMARK(BM_DrawTurnedTexts)->Unit(benchmark::kMillisecond);

}  // namespace

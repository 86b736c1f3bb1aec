// The printer surface draws pens as the screen does at the same size: at
// the screen's resolution it sets the pixels a memory bitmap sets, and at a
// printer's finer one its dashes are as long as the screen's.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/print_surface.h"
#include "platform/win/gdi/device_context.h"
#include "tests/platform/gdi_canvas.h"

namespace {

using Drawing = std::function<void(HDC)>;

// One row of pixels: '#' ink, '.' paper.
std::string Row(const std::function<bool(int)>& inked, int width) {
  std::string row;
  for (int x = 0; x < width; ++x) row += inked(x) ? '#' : '.';
  return row;
}

// What the printer surface leaves on white paper of that size, the
// printer's resolution being dpi.
QImage OnPrinter(const Drawing& draw, int width, int height, int dpi) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  gdi::DeviceCaps caps;
  caps.horzRes = width;
  caps.vertRes = height;
  caps.logPixelsX = caps.logPixelsY = dpi;
  HDC dc = gdi::CreateSurfaceDC(std::make_unique<platform::qt::PrintSurface>(&painter, caps));
  draw(dc);
  DeleteDC(dc);
  painter.end();
  return image;
}

std::string PrinterRow(const Drawing& draw, int width, int y, int dpi) {
  const QImage image = OnPrinter(draw, width, y + 2, dpi);
  return Row([&](int x) { return image.pixel(x, y) != qRgb(255, 255, 255); }, width);
}

std::string MemoryRow(const Drawing& draw, int width, int y) {
  gdi_test::Canvas canvas(width, y + 2);
  draw(canvas.dc());
  return Row([&](int x) { return canvas.At(x, y) != RGB(255, 255, 255); }, width);
}

// A line along y from 0 to `to`, drawn in pieces that end at the stops, as
// curves are drawn in short steps.
Drawing PiecewiseLine(int style, int width, int y, std::vector<int> stops) {
  return [=](HDC dc) {
    HPEN pen = CreatePen(style, width, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, y, nullptr);
    for (int x : stops) LineTo(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
}

// The runs of a row: lengths of ink and paper in turn, from its first ink.
std::vector<int> Runs(const std::string& row) {
  std::vector<int> runs;
  const size_t first = row.find('#');
  for (size_t i = first; i < row.size(); ++i) {
    if (runs.empty() || row[i] != row[i - 1]) runs.push_back(0);
    ++runs.back();
  }
  return runs;
}

struct Style {
  const char* name;
  int style;
};
constexpr Style kStyles[] = {{"solid", PS_SOLID},  {"dash", PS_DASH},         {"dot", PS_DOT},
                             {"dash dot", PS_DASHDOT}, {"dash dot dot", PS_DASHDOTDOT}};

TEST(PrintSurface, AtTheScreensResolutionPensSetTheScreensPixels) {
  for (const Style& style : kStyles) {
    SCOPED_TRACE(style.name);
    // The pattern goes on across the pieces, each of which is shorter
    // than one round of it.
    const Drawing line = PiecewiseLine(style.style, 0, 2, {7, 20, 31, 45, 58, 70, 90});
    EXPECT_EQ(PrinterRow(line, 96, 2, 96), MemoryRow(line, 96, 2));
    // A wide pen draws solid, whatever its style (its round ends may take
    // a pixel more or less).
    const Drawing wide = PiecewiseLine(style.style, 3, 3, {30, 90});
    EXPECT_EQ(Runs(PrinterRow(wide, 96, 3, 96)).size(), 2u);
    EXPECT_EQ(Runs(MemoryRow(wide, 96, 3)).size(), 2u);
  }
}

TEST(PrintSurface, OnAFinerPrinterDashesAreAsLongAsTheScreens) {
  for (const Style& style : kStyles) {
    SCOPED_TRACE(style.name);
    const std::vector<int> screen = Runs(MemoryRow(PiecewiseLine(style.style, 0, 2, {13, 50, 100}), 100, 2));
    std::vector<int> expected;
    for (int run : screen) expected.push_back(4 * run);
    // 384 dpi: four printer pixels to one of the screen's.
    EXPECT_EQ(Runs(PrinterRow(PiecewiseLine(style.style, 0, 2, {52, 200, 400}), 400, 2, 384)), expected);
    // A pen the screen would draw one pixel wide keeps the pattern.
    EXPECT_EQ(Runs(PrinterRow(PiecewiseLine(style.style, 7, 6, {52, 200, 400}), 400, 6, 384)), expected);
  }
  // A pen twice as wide as a screen pixel draws solid, as on the screen.
  EXPECT_EQ(PrinterRow(PiecewiseLine(PS_DASH, 8, 6, {400}), 400, 6, 384), std::string(400, '#'));
}

TEST(PrintSurface, FiguresWithoutWidthOrHeightDrawNothing) {
  const RECT boxes[] = {{5, 5, 5, 15}, {5, 5, 25, 5}, {5, 5, 5, 5}};
  const struct {
    const char* name;
    std::function<void(HDC, const RECT&)> draw;
  } figures[] = {
      {"rectangle", [](HDC dc, const RECT& b) { Rectangle(dc, b.left, b.top, b.right, b.bottom); }},
      {"ellipse", [](HDC dc, const RECT& b) { Ellipse(dc, b.left, b.top, b.right, b.bottom); }},
  };
  for (const auto& figure : figures) {
    for (const RECT& box : boxes) {
      const QImage image = OnPrinter([&](HDC dc) { figure.draw(dc, box); }, 30, 20, 96);
      QImage white(30, 20, QImage::Format_RGB32);
      white.fill(Qt::white);
      EXPECT_EQ(image, white) << figure.name << " " << box.left << "," << box.top << "," << box.right << ","
                              << box.bottom;
    }
  }
}

}  // namespace

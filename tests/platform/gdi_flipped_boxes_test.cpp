// Rectangles, ellipses and arcs whose boxes are given right to left or
// bottom to top (as a y flip between drawing and device units makes them)
// draw the figure of the sorted box, on every kind of surface: the screen
// image of a window, a memory bitmap, a printed page and a metafile.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/image_dc.h"
#include "platform/qt/print_surface.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/wingdi_metafile.h"
#include "tests/platform/gdi_canvas.h"

namespace {

constexpr int kWidth = 40, kHeight = 30;

using Drawing = std::function<void(HDC)>;
using Pixels = std::vector<COLORREF>;

Pixels ImagePixels(const QImage& image) {
  Pixels pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const QRgb p = image.pixel(x, y);
      pixels.push_back(RGB(qRed(p), qGreen(p), qBlue(p)));
    }
  return pixels;
}

// What a drawing leaves on a white surface of each kind.
Pixels OnMemory(const Drawing& draw) {
  gdi_test::Canvas canvas(kWidth, kHeight);
  draw(canvas.dc());
  return canvas.Pixels();
}

Pixels OnScreen(const Drawing& draw) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  HDC dc = platform::CreateImageDC(&image);
  draw(dc);
  DeleteDC(dc);
  return ImagePixels(image);
}

Pixels OnPrinter(const Drawing& draw) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  gdi::DeviceCaps caps;
  caps.horzRes = kWidth;
  caps.vertRes = kHeight;
  HDC dc = gdi::CreateSurfaceDC(std::make_unique<platform::qt::PrintSurface>(&painter, caps));
  draw(dc);
  DeleteDC(dc);
  painter.end();
  return ImagePixels(image);
}

// Recorded one unit to a millimetre and played one unit to a pixel; the
// records themselves are compared as well, as other programs read them.
std::vector<BYTE> lastMetafile;
Pixels OnMetafile(const Drawing& draw) {
  const RECT frame{0, 0, kWidth * 100, kHeight * 100};
  HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  SetEnhMetaFileUnit(recorder, 1.0);
  draw(recorder);
  HENHMETAFILE picture = CloseEnhMetaFile(recorder);
  lastMetafile.assign(GetEnhMetaFileBits(picture, 0, nullptr), 0);
  GetEnhMetaFileBits(picture, static_cast<UINT>(lastMetafile.size()), lastMetafile.data());
  gdi_test::Canvas canvas(kWidth, kHeight);
  const RECT all{0, 0, kWidth, kHeight};
  PlayEnhMetaFile(canvas.dc(), picture, &all);
  DeleteEnhMetaFile(picture);
  return canvas.Pixels();
}

struct Figure {
  const char* name;
  std::function<void(HDC, const RECT&)> draw;
};

void WithPenAndBrush(HDC dc, const std::function<void()>& draw) {
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  draw();
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(GdiFlippedBoxes, DrawTheSortedBoxsFigureOnEverySurface) {
  const Figure figures[] = {
      {"rectangle", [](HDC dc, const RECT& b) { Rectangle(dc, b.left, b.top, b.right, b.bottom); }},
      {"ellipse", [](HDC dc, const RECT& b) { Ellipse(dc, b.left, b.top, b.right, b.bottom); }},
      {"quarter arc", [](HDC dc, const RECT& b) { Arc(dc, b.left, b.top, b.right, b.bottom, 35, 14, 19, 2); }},
      {"whole arc", [](HDC dc, const RECT& b) { Arc(dc, b.left, b.top, b.right, b.bottom, 35, 14, 35, 14); }},
  };
  const RECT sorted{5, 4, 33, 25};
  const struct {
    const char* name;
    RECT box;
  } flips[] = {
      {"right to left", {33, 4, 5, 25}},
      {"bottom to top", {5, 25, 33, 4}},
      {"both", {33, 25, 5, 4}},
  };
  const struct {
    const char* name;
    Pixels (*render)(const Drawing&);
  } surfaces[] = {{"screen", OnScreen}, {"memory", OnMemory}, {"printer", OnPrinter}, {"metafile", OnMetafile}};

  const Pixels blank(kWidth * kHeight, RGB(255, 255, 255));
  for (const auto& surface : surfaces) {
    for (const Figure& figure : figures) {
      const std::string id = std::string(surface.name) + ", " + figure.name;
      auto draw = [&](const RECT& box) {
        return surface.render([&](HDC dc) { WithPenAndBrush(dc, [&] { figure.draw(dc, box); }); });
      };
      const Pixels expected = draw(sorted);
      const std::vector<BYTE> expectedRecords = lastMetafile;
      ASSERT_NE(expected, blank) << id << ": the sorted box draws";
      for (const auto& flip : flips) {
        EXPECT_EQ(draw(flip.box), expected) << id << ", " << flip.name;
        if (surface.render == OnMetafile) {
          EXPECT_EQ(lastMetafile, expectedRecords) << id << ", " << flip.name;
        }
      }
    }
  }
}

}  // namespace

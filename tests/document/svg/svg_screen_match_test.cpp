// What the screen shows of nested symbols is what the export shows: a
// turned symbol inside an unevenly scaled (or mirrored and unevenly scaled)
// one, drawn into a memory picture, against the SVG export rendered.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "annotation/fonts/font_lists.h"
#include "annotation/text/d_text.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_symbol.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "tests/document/svg/svg_fixture.h"
#include "tests/model/memory_canvas.h"

namespace svg_test {
namespace {

constexpr int kZoom = 4;  // pixels per millimetre, on the screen and in the rendering
constexpr int kWidth = 100 * kZoom;
constexpr int kHeight = 60 * kZoom;

class SvgScreenMatch : public SvgExportTest {
 protected:
  void SetUp() override {
    SvgExportTest::SetUp();
    sheet_->extent = BoundingBox(VPt(0, 0), VPt(100, 60));
  }

  template <class T>
  static T* Put(DBlock& block, std::unique_ptr<T> object) {
    object->color.SetOwn(0);
    T* added = object.get();
    block.Add(std::move(object));
    return added;
  }
  static void Conic(DBlock& block, VPt centre, double a, double b, double turn, double start, double end,
                    char cutOut = 0, char chord = 0) {
    auto ellipse = std::make_unique<DEllipse>();
    ellipse->centre = centre;
    ellipse->a = a;
    ellipse->b = b;
    ellipse->rotation = Angle(turn, true);
    ellipse->start = Angle(start, true);
    ellipse->end = Angle(end, true);
    ellipse->cutOut = cutOut;
    ellipse->chord = chord;
    Put(block, std::move(ellipse));
  }
  // An underlined text of blanks: no glyphs, which the rendering would take
  // from another font, but the line where the text stands.
  static void UnderlinedText(DBlock& block, VPt at, double turn) {
    auto text = std::make_unique<DText>();
    text->refPoint = at;
    text->height = 3;
    text->charWidth = 100;
    text->spacing = 100;
    text->lineSpacing = 1.5;
    text->angle = Angle(turn, true);
    text->decoration = 1;
    char name[DText::FontNameSize] = "SIMP_SLO";
    text->SetFontName(name);
    text->fontElement = ObtainFontElement(name);
    text->text.Assign("    ");
    Put(block, std::move(text));
  }
  DSymbol* Place(DBlock& block, XBlock* placed, VPt at, double scaleX, double scaleY, double degrees) {
    auto symbol = std::make_unique<DSymbol>();
    symbol->SetBlock(placed);
    symbol->position = at;
    symbol->scaleX = scaleX;
    symbol->scaleY = scaleY;
    symbol->rotation = Angle(degrees, true);
    return Put(block, std::move(symbol));
  }

  // Whether each pixel of the screen's picture is drawn.
  std::vector<bool> Screen() {
    MemoryCanvas canvas(kWidth, kHeight);
    DrawingView view(sheet_);
    view.scale = kZoom;
    view.origin = owl::TPoint(0, kHeight);
    view.world = sheet_->extent;
    VirtCoordSystem identity;
    DrawEnv env(&view, &canvas.Dc(), &identity, DrawMode::Normal);
    sheet_->Draw(env);
    std::vector<bool> inked;
    for (const owl::TColor& c : canvas.Pixels()) inked.push_back(c != owl::TColor::White);
    return inked;
  }
  // The same of the export rendered, its strokes thinned to about a screen
  // line.
  std::vector<bool> Exported() {
    const std::string path = File("match.svg");
    EXPECT_TRUE(svg::ExportSvg(*doc_, path.c_str(), Options()));
    const std::string thin = File("thin.css");
    std::ofstream(thin) << "* { stroke-width: 0.15 !important; }\n";
    EXPECT_EQ(RunCommand("rsvg-convert -z " + std::to_string(kZoom) + " -b white -s '" + thin + "' -o '" + path +
                         ".png' '" + path + "'"),
              "");
    const PngImage image = ReadPng(path + ".png");
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    std::vector<bool> inked(kWidth * kHeight, false);
    for (int y = 0; y < std::min(image.height, kHeight); ++y)
      for (int x = 0; x < std::min(image.width, kWidth); ++x) inked[y * kWidth + x] = image.Inked(x, y);
    return inked;
  }

  // The drawn pixels of one picture that have none of the other within two
  // pixels.
  static int Strays(const std::vector<bool>& from, const std::vector<bool>& in) {
    int strays = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (!from[y * kWidth + x]) continue;
        bool near = false;
        for (int dy = -2; dy <= 2 && !near; ++dy)
          for (int dx = -2; dx <= 2 && !near; ++dx) {
            const int u = x + dx, v = y + dy;
            near = u >= 0 && v >= 0 && u < kWidth && v < kHeight && in[v * kWidth + u];
          }
        strays += !near;
      }
    return strays;
  }
  static int Count(const std::vector<bool>& inked) { return static_cast<int>(std::count(inked.begin(), inked.end(), true)); }
};

TEST_F(SvgScreenMatch, ATurnedSymbolInsideUnevenlyScaledOnesIsShownAsExported) {
  // The innermost block: a line, a circle, an arc with its radius lines and
  // chord, a turned elliptic arc across its axis, a whole ellipse, an
  // underlined text.
  XBlock* parts = doc_->OwnBlocks()->NewBlock("parts");
  Put(*parts, std::make_unique<DLine>(VPt(-6, -4), VPt(6, 2)));
  Conic(*parts, VPt(-3, 3), 2.5, 2.5, 0, 0, 360);
  Conic(*parts, VPt(4, 4), 3, 3, 0, 30, 250, 3, 1);
  Conic(*parts, VPt(0, -3), 4, 1.5, 20, 300, 100);
  Conic(*parts, VPt(-5, -1), 2, 1, 70, 0, 360);
  UnderlinedText(*parts, VPt(-6, 6), 10);
  // Placed turned in a block that is placed with unequal factors, and in
  // one placed so once more.
  XBlock* turned = doc_->OwnBlocks()->NewBlock("turned");
  Place(*turned, parts, VPt(1, 1), 1, 1, 30);
  XBlock* deeper = doc_->OwnBlocks()->NewBlock("deeper");
  Place(*deeper, turned, VPt(0, 0), 1, 1.5, 40);

  struct Case {
    const char* what;
    XBlock* block;
    double scaleX, scaleY, degrees;
  };
  const Case cases[] = {
      {"(2, 1)", turned, 2, 1, 0},
      {"(2, -1)", turned, 2, -1, 0},
      {"(1.5, 0.8) turned 20", turned, 1.5, 0.8, 20},
      {"(2, 1) around (1, 1.5) turned 40", deeper, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DSymbol* placed = Place(*sheet_, c.block, VPt(50, 30), c.scaleX, c.scaleY, c.degrees);
    const std::vector<bool> screen = Screen(), exported = Exported();
    EXPECT_GT(Count(screen), 300);
    EXPECT_GT(Count(exported), 300);
    EXPECT_EQ(Strays(screen, exported), 0);
    EXPECT_EQ(Strays(exported, screen), 0);
    sheet_->Remove(placed);
  }
}

}  // namespace
}  // namespace svg_test

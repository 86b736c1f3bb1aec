// The printed page shows what the screen shows: a drawing with an object
// of every kind is printed into a PDF file through the print dialogs, and
// the page, turned back into pixels by poppler at the screen's 96 dpi, is
// compared kind by kind with a memory bitmap of the same drawing drawn at
// the same scale, as the screen draws it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "annotation/dimension/d_dimension.h"
#include "annotation/dimension/dimension_module.h"
#include "annotation/fonts/font_lists.h"
#include "annotation/hatch/cp_circle.h"
#include "annotation/hatch/d_sraf.h"
#include "annotation/hatch/hatch_module.h"
#include "annotation/text/d_text.h"
#include "annotation/text/text_module.h"
#include "model/blocks/int_x_block_list.h"
#include "model/groups/group.h"
#include "model/objects/d_circle.h"
#include "model/objects/d_ellipse.h"
#include "model/objects/d_node.h"
#include "model/objects/d_ref_point.h"
#include "model/objects/d_symbol.h"
#include "model/objects/line_descriptors.h"
#include "model/objects/point_symbol_descriptors.h"
#include "model/palette/color_palette.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "platform/owl/controls/button.h"
#include "platform/owl/controls/edit.h"
#include "platform/win/wingdi.h"
#include "shell/print_placement.h"
#include "tests/shell/printing_fixture.h"

namespace {

using print_test::Page;

constexpr int kDpi = 96;            // the screen's resolution
constexpr double kMargin = 15;      // mm of paper left and above the sheet
constexpr double kCell = 40;        // each kind in a square cell of the sheet
constexpr int kColumns = 4;
constexpr int kRows = 8;
constexpr int16_t kVisibility = 11;  // the visibility property of groups

// Palette entries.
enum Colour : int16_t { Black, Red, Green, Blue, Magenta, Teal, Orange };

// Ink of one picture counts as matched when the other has ink this many
// pixels near. A dotted curve may run a pixel or two ahead of the screen's,
// whose coarser steps add up its pattern a little differently, and a
// TrueType text is laid out with the glyph metrics of each device's own
// pixels, so its letters may stand a little apart from the screen's.
constexpr int kNear = 1, kNearDottedCurve = 2, kNearTrueType = 3;

struct Kind {
  const char* name;
  // Puts the kind into the cell whose bottom-left corner is at.
  std::function<void(VPt at)> add;
  bool printed = true;  // false: neither the screen nor the page shows it
  int near = kNear;
};

// One picture of the sheet: the printed page or the memory bitmap.
struct Picture {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return RGB(255, 255, 255);
    return pixels[static_cast<size_t>(y) * width + x];
  }
  // At least half covered: the page's edges are smoothed.
  bool Ink(int x, int y) const {
    const COLORREF c = At(x, y);
    return std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) < 128;
  }
};

// How well the ink of one picture has ink of the other within a pixel, in
// a rectangle of both, and the colour most of the ink has.
struct Comparison {
  int ink = 0;
  double matched = 0;  // fraction of ink with the other's ink near
  COLORREF colour = CLR_INVALID;
};

Comparison Compare(const Picture& a, const Picture& b, const RECT& box, int radius) {
  Comparison result;
  int near = 0;
  std::map<COLORREF, int> colours;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      if (!a.Ink(x, y)) continue;
      ++result.ink;
      ++colours[a.At(x, y)];
      bool found = false;
      for (int dy = -radius; dy <= radius && !found; ++dy)
        for (int dx = -radius; dx <= radius && !found; ++dx) found = b.Ink(x + dx, y + dy);
      if (found) ++near;
    }
  if (result.ink > 0) {
    result.matched = static_cast<double>(near) / result.ink;
    result.colour = std::max_element(colours.begin(), colours.end(), [](const auto& p, const auto& q) {
                      return p.second < q.second;
                    })->first;
  }
  return result;
}

class PrintedPage : public print_test::PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    BuildTextModule();
    BuildDimensionModule();
    BuildHatchModule();
    for (ObjectDescriptor* descriptor :
         std::initializer_list<ObjectDescriptor*>{DCircleDescriptor(), DEllipseDescriptor(), DRefPointDescriptor(),
                                                  DNodeDescriptor(), DSymbolDescriptor(), DDimensionDescriptor(),
                                                  DTextDescriptor(), DSrafDescriptor()})
      supervisor.Register(descriptor);
    doc->palette.Flush();
    for (COLORREF colour : {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(200, 0, 200),
                            RGB(0, 150, 150), RGB(200, 120, 0)})
      doc->palette.Append(ColorItem(owl::TColor(colour), "c"));
    sheet->extent = BoundingBox(VPt(0, 0), VPt(kColumns * kCell, kRows * kCell));
    hidden.SetProperty(kVisibility, new char(0), true);
    doc->showRefPoint = true;
  }
  void TearDown() override {
    // The objects go before the group values they follow.
    view.reset();
    platform::ProcessPendingMessages();
    doc.reset();
    hidden.RemoveProperty(kVisibility);
    PrintingTest::TearDown();
    ReleaseHatchModule();
    ReleaseDimensionModule();
    ReleaseTextModule();
  }

  template <class T>
  T* Add(std::unique_ptr<T> object, int16_t colour) {
    object->color.SetOwn(colour);
    return static_cast<T*>(sheet->Add(std::move(object)));
  }
  DLine* Line(VPt a, VPt b, int16_t colour, char type = 0, double width = 0) {
    DLine* line = Add(std::make_unique<DLine>(a, b), colour);
    line->lineType.SetOwn(type);
    line->width.SetOwn(width);
    return line;
  }
  // A conic of the kind (DCircle or DEllipse) from start to end degrees.
  template <class Conic>
  Conic* Arc(VPt centre, double start, double end, int16_t colour, char type = 0, double width = 0) {
    auto conic = std::make_unique<Conic>();
    conic->centre = centre;
    conic->start = Angle(start, true);
    conic->end = Angle(end, true);
    conic->lineType.SetOwn(type);
    conic->width.SetOwn(width);
    return Add(std::move(conic), colour);
  }
  static void SetFont(DText& text, const char* font, bool trueType) {
    text.trueType = trueType ? 1 : 0;
    text.proportional = trueType;
    text.SetFontName(font);
    char name[DText::FontNameSize];
    std::snprintf(name, sizeof name, "%s", font);
    text.fontElement = trueType ? nullptr : ObtainFontElement(name);
  }
  DText* Text(VPt at, const char* content, const char* font, bool trueType, int16_t colour) {
    auto text = std::make_unique<DText>();
    text->refPoint = at;
    text->height = 6;
    text->charWidth = 60;
    text->spacing = trueType ? 12 : 80;
    text->lineSpacing = 1.5;
    SetFont(*text, font, trueType);
    text->text.Assign(content);
    return Add(std::move(text), colour);
  }
  DDimension* Dimension(VPt at, VPt end1, VPt end2, unsigned char kind, unsigned char marks, const char* value) {
    auto d = std::make_unique<DDimension>();
    d->kind = kind;
    d->refPoint = at;
    d->end1 = end1;
    d->end2 = end2;
    d->markKind = marks;
    d->markSize = 3;
    d->extLineOverhang = 2;
    d->text.height = 4;
    d->text.charWidth = 60;
    d->text.spacing = 80;
    d->text.lineSpacing = 1;
    SetFont(d->text, "SIMP_SLO", false);
    d->text.text.Assign(value);
    return Add(std::move(d), Magenta);
  }
  DSraf* Hatch(const std::vector<VPt>& corners, int16_t colour) {
    auto hatch = std::make_unique<DSraf>();
    for (const VPt& corner : corners) hatch->contour.Append(std::make_unique<CPLine>(corner));
    return Add(std::move(hatch), colour);
  }
  XBlock* Block() {
    if (block_) return block_;
    block_ = doc->masterList.EnsureOwnLibrary().NewBlock("Vijak");
    block_->Add(std::make_unique<DLine>(VPt(0, 0), VPt(10, 10)));
    auto circle = std::make_unique<DCircle>();
    circle->centre = VPt(5, 5);
    circle->radius = 5;
    circle->end = Angle(360, true);
    block_->Add(std::move(circle));
    return block_;
  }

  // Prints the sheet at scale 1 kMargin from the paper's top left corner.
  std::optional<Picture> PrintedPicture() {
    PrintPreviewDlg::SetOnShown([this](PrintPreviewDlg& dialog) {
      for (int i = 0; i < 4; ++i) dialog.numberEdits[i]->SetText("15");
      dialog.numberEdits[6]->SetText("1");
      if (auto values = dialog.CurrentValues())
        placed = PlaceDrawing(dialog.Page(), *values, dialog.drawingWidth, dialog.drawingHeight);
      dialog.PostMessage(WM_COMMAND, MAKEWPARAM(1114, BN_CLICKED), 0);
    });
    view->HandleMessage(WM_COMMAND, 24337, 0);
    platform::ProcessPendingMessages();
    const std::optional<Page> page = print_test::Rasterise(responder.outputFile, kDpi);
    if (!page || !placed) return std::nullopt;
    Picture picture;
    picture.width = page->width;
    picture.height = page->height;
    for (int y = 0; y < page->height; ++y)
      for (int x = 0; x < page->width; ++x) {
        const unsigned char* p = page->At(x, y);
        picture.pixels.push_back(RGB(p[0], p[1], p[2]));
      }
    return picture;
  }

  // The sheet drawn as the screen draws it, at the page's scale and place.
  Picture ScreenPicture(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, width, height);
    HGDIOBJ before = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, width, height, WHITENESS);
    {
      owl::TDC dc(memory);
      DrawingView screen(sheet);
      screen.SetSupervisor(view->GetSupervisor());
      screen.pageFilter = view->pageFilter;
      screen.scale = kDpi / 25.4;
      screen.origin = owl::TPoint(Pixels(placed->left), Pixels(placed->top + placed->height));
      screen.windowRect = owl::TRect(0, 0, width, height);
      DrawEnv env(&screen, &dc, &view->coordSystem, DrawMode::Normal);
      sheet->Draw(env);
    }
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture.pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return picture;
  }
  static int Pixels(double millimetres) { return static_cast<int>(millimetres * kDpi / 25.4 + 0.5); }

  // The cell's rectangle on the page, a little inside its edges.
  RECT CellBox(int index) const {
    const double left = placed->left + (index % kColumns) * kCell;
    const double top = placed->top + (index / kColumns) * kCell;
    return {Pixels(left) + 2, Pixels(top) + 2, Pixels(left + kCell) - 2, Pixels(top + kCell) - 2};
  }
  // The bottom-left corner of the cell in drawing coordinates.
  static VPt CellCorner(int index) {
    return VPt((index % kColumns) * kCell, (kRows - 1 - index / kColumns) * kCell);
  }

  std::optional<Placement> placed;
  Group hidden{"Skrito"};
  Group page{"Stran 1"};
  Group otherPage{"Stran 2"};

 private:
  XBlock* block_ = nullptr;
};

TEST_F(PrintedPage, ShowsEveryKindOfObjectAsTheScreenDoes) {
  const Kind kinds[] = {
      {"line", [&](VPt o) { Line(o + VPt(3, 20), o + VPt(37, 30), Red); }},
      {"dashed line", [&](VPt o) { Line(o + VPt(3, 20), o + VPt(37, 20), Green, PS_DASH); }},
      {"dotted line", [&](VPt o) { Line(o + VPt(3, 20), o + VPt(37, 20), Blue, PS_DOT); }},
      {"dash-dot line", [&](VPt o) { Line(o + VPt(3, 5), o + VPt(37, 35), Magenta, PS_DASHDOT); }},
      {"dash-dot-dot line", [&](VPt o) { Line(o + VPt(3, 20), o + VPt(37, 20), Teal, PS_DASHDOTDOT); }},
      {"dashed line 0.35 mm wide", [&](VPt o) { Line(o + VPt(3, 20), o + VPt(37, 20), Green, PS_DASH, 0.35); }},
      {"line 1 mm wide", [&](VPt o) { Line(o + VPt(3, 20), o + VPt(37, 20), Red, PS_SOLID, 1); }},
      {"dashed line 1 mm wide", [&](VPt o) { Line(o + VPt(3, 20), o + VPt(37, 20), Blue, PS_DASH, 1); }},
      {"circle", [&](VPt o) { Arc<DCircle>(o + VPt(20, 20), 0, 360, Red)->radius = 15; }},
      {"dashed arc with its radii",
       [&](VPt o) {
         DCircle* arc = Arc<DCircle>(o + VPt(20, 15), 20, 200, Black, PS_DASH);
         arc->radius = 15;
         arc->cutOut = 3;
       }},
      {"ellipse 0.5 mm wide",
       [&](VPt o) {
         DEllipse* ellipse = Arc<DEllipse>(o + VPt(20, 20), 0, 360, Blue, PS_SOLID, 0.5);
         ellipse->a = 16;
         ellipse->b = 8;
         ellipse->rotation = Angle(30, true);
       }},
      {"dotted elliptic arc with its chord",
       [&](VPt o) {
         DEllipse* ellipse = Arc<DEllipse>(o + VPt(20, 20), 0, 250, Teal, PS_DOT);
         ellipse->a = 16;
         ellipse->b = 10;
         ellipse->chord = 1;
       },
       true, kNearDottedCurve},
      {"stroke-font text", [&](VPt o) { Text(o + VPt(3, 15), "Črte ščž", "SIMP_SLO", false, Blue); }},
      {"stroke-font text, italic and turned",
       [&](VPt o) {
         DText* text = Text(o + VPt(5, 5), "Nagib 45_G", "SIMP_SLO", false, Green);
         text->italic = true;
         text->angle = Angle(40, true);
       }},
      {"TrueType text", [&](VPt o) { Text(o + VPt(2, 15), "Aš _D2", "Arial", true, Blue)->height = 10; }, true,
       kNearTrueType},
      {"TrueType text, italic and turned",
       [&](VPt o) {
         DText* text = Text(o + VPt(5, 5), "Tiž", "Times New Roman", true, Red);
         text->height = 10;
         text->italic = true;
         text->angle = Angle(40, true);
       },
       true, kNearTrueType},
      {"framed and underlined texts",
       [&](VPt o) {
         Text(o + VPt(3, 25), "Okvir\r\nDva", "SIMP_SLO", false, Black)->decoration = 3;
         Text(o + VPt(3, 5), "Pod", "Arial", true, Black)->decoration = 1;
       }},
      {"linear dimension",
       [&](VPt o) {
         DDimension* d = Dimension(o + VPt(5, 10), VPt(0, 10), VPt(30, 10), 0, 1, "30");
         d->extLineLength1 = d->extLineLength2 = 6;
         d->text.refPoint = VPt(12, 11);
       }},
      {"angle dimension",
       [&](VPt o) { Dimension(o + VPt(5, 5), VPt(28, 0), VPt(0, 28), 1, 0, "90_G")->text.refPoint = VPt(18, 18); }},
      {"dimension with ticks and a TrueType value",
       [&](VPt o) {
         DDimension* d = Dimension(o + VPt(20, 5), VPt(0, 0), VPt(0, 30), 0, 2, "30");
         SetFont(d->text, "Arial", true);
         d->text.refPoint = VPt(-2, 12);
         d->text.angle = Angle(90, true);
       }},
      {"dimension with circles", [&](VPt o) { Dimension(o + VPt(5, 20), VPt(0, 0), VPt(30, 0), 0, 3, ""); }},
      {"solid fill", [&](VPt o) { Hatch({o + VPt(5, 5), o + VPt(35, 5), o + VPt(35, 30), o + VPt(5, 30)}, Green); }},
      {"line hatch",
       [&](VPt o) {
         DSraf* hatch = Hatch({o + VPt(5, 5), o + VPt(35, 5), o + VPt(35, 30), o + VPt(5, 30)}, Teal);
         hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
         hatch->ySpacing = 3;
       }},
      {"round line hatch",
       [&](VPt o) {
         DSraf* hatch = Hatch({o + VPt(5, 20), o + VPt(35, 20)}, Red);
         auto half = std::make_unique<CPCircle>();
         half->start = o + VPt(35, 20);
         half->centre = o + VPt(20, 20);
         half->radius = 15;
         half->startAngle = Angle(0, true);
         half->endAngle = Angle(180, true);
         hatch->contour.Append(std::move(half));
         hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, -1)));
         hatch->ySpacing = 2;
       }},
      {"symbols",
       [&](VPt o) {
         for (double turn : {0.0, 45.0}) {
           auto symbol = std::make_unique<DSymbol>();
           symbol->SetBlock(Block());
           symbol->position = o + VPt(turn == 0 ? 5 : 25, 15);
           symbol->rotation = Angle(turn, true);
           Add(std::move(symbol), Orange);
         }
       }},
      {"symbol hatch",
       [&](VPt o) {
         DSraf* hatch = Hatch({o + VPt(3, 3), o + VPt(37, 3), o + VPt(37, 35), o + VPt(3, 35)}, Magenta);
         auto symbol = std::make_unique<DSymbol>();
         symbol->SetBlock(Block());
         hatch->SetFillType(DSraf::Symbols, std::move(symbol));
         hatch->xSpacing = hatch->ySpacing = 12;
       }},
      {"reference point", [&](VPt o) { Add(std::make_unique<DRefPoint>(o + VPt(20, 20)), Blue); }},
      {"node", [&](VPt o) { Add(std::make_unique<DNode>(o + VPt(20, 20)), Red); }},
      {"member of a hidden group",
       [&](VPt o) {
         DLine* line = Line(o + VPt(3, 20), o + VPt(37, 20), Red);
         line->Groups().Append(&hidden);
         line->visibility.Follow(hidden.GetProperty(kVisibility));
       },
       false},
      {"member of another page",
       [&](VPt o) { Line(o + VPt(3, 20), o + VPt(37, 20), Red)->Groups().Append(&otherPage); }, false},
  };
  ASSERT_LE(std::size(kinds), size_t{kColumns * kRows});
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const DObject* last = nullptr;
    for (const DObject* object = sheet->First(); object; object = object->Next()) last = object;
    kinds[i].add(CellCorner(static_cast<int>(i)));
    // Every object in the cell is on the shown page, but the other page's.
    for (DObject* object = last ? last->Next() : sheet->First(); object; object = object->Next())
      if (!object->Groups().Contains(&otherPage)) object->Groups().Append(&page);
  }
  Open();
  view->pageFilter = &page;
  const std::optional<Picture> printed = PrintedPicture();
  ASSERT_TRUE(printed) << "the page prints and pdftoppm reads it";
  const Picture screen = ScreenPicture(printed->width, printed->height);
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const Kind& kind = kinds[i];
    const RECT box = CellBox(static_cast<int>(i));
    const Comparison fromScreen = Compare(screen, *printed, box, kind.near);
    const Comparison fromPage = Compare(*printed, screen, box, kind.near);
    if (!kind.printed) {
      EXPECT_EQ(fromScreen.ink + fromPage.ink, 0) << kind.name;
      continue;
    }
    EXPECT_GT(fromScreen.ink, 10) << kind.name << ": the screen shows it";
    EXPECT_GE(fromScreen.matched, 0.9) << kind.name << ": what the screen shows is printed";
    EXPECT_GE(fromPage.matched, 0.9) << kind.name << ": what is printed the screen shows";
    EXPECT_EQ(fromPage.colour, fromScreen.colour) << kind.name;
  }
  view->pageFilter = nullptr;
}

// Each of a round hatch's lines is clipped to the hatch's region; the
// region, of one band per printer pixel row, goes into the file once, not
// once more with every line (which made a file of megabytes and a print
// of many seconds per hatch).
TEST_F(PrintedPage, ARoundHatchKeepsTheFileSmall) {
  DSraf* hatch = Hatch({}, Red);
  for (const double from : {0.0, 180.0}) {
    auto half = std::make_unique<CPCircle>();
    half->start = VPt(from == 0 ? 130 : 30, 130);
    half->centre = VPt(80, 130);
    half->radius = 50;
    half->startAngle = Angle(from, true);
    half->endAngle = Angle(from + 180, true);
    hatch->contour.Append(std::move(half));
  }
  hatch->SetFillType(DSraf::Lines, std::make_unique<DLine>(VPt(0, 0), VPt(1, 1)));
  hatch->ySpacing = 0.5;
  Open();
  const std::optional<Picture> printed = PrintedPicture();
  ASSERT_TRUE(printed);
  const RECT disk{Pixels(placed->left + 40), Pixels(placed->top + 110), Pixels(placed->left + 120),
                  Pixels(placed->top + 190)};
  EXPECT_GT(Compare(*printed, *printed, disk, 0).ink, 2000) << "the hatch is printed";
  EXPECT_LT(std::filesystem::file_size(responder.outputFile), 100'000u);
}

}  // namespace

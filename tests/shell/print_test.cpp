// Printing: the placement of the drawing on the page (shared by the
// miniature and the printout), the numbers of the print settings, the
// [Print] record, and printing a drawing view through the dialogs into a
// PDF file that poppler turns back into pixels.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "model/ini_file.h"
#include "model/palette/color_palette.h"
#include "platform/owl/controls/button.h"
#include "platform/owl/controls/edit.h"
#include "platform/common_dialogs.h"
#include "platform/owl/printer.h"
#include "platform/print_dialogs.h"
#include "platform/win/menu.h"
#include "shell/print_placement.h"
#include "shell/print_preview_dlg.h"
#include "shell/print_settings.h"
#include "shell/window_printout.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/recording_surface.h"
#include "tests/platform/recorded_boxes.h"
#include "tests/shell/printing_fixture.h"

namespace {

// A4 with 5 mm unprintable all round, 600 dpi.
PageMetrics A4() {
  // Equal 5 mm unprintable borders put the printable area's origin 118 device pixels in from each
  // paper edge at 600 dpi; the placement rows below measure their origins from there.
  PageMetrics page;
  page.paperWidth = 210;
  page.paperHeight = 297;
  page.unprintableLeft = page.unprintableRight = page.unprintableTop = page.unprintableBottom = 5;
  return page;
}

// Only the left margin, X offset, scale and fit vary between rows; the other margins stay at 25 mm
// and Y at 0.
PrintValues Values(double left, double x, double scale, bool fit = false) {
  PrintValues values;
  values.left = left;
  values.right = 25;
  values.top = 25;
  values.bottom = 25;
  values.x = x;
  values.y = 0;
  values.scale = scale;
  values.fit = fit;
  return values;
}

// One table drives both the printer output and the miniature, so the two cannot drift apart
// without a row failing.
TEST(PrintPlacement, OutputAndMiniatureComeFromTheSameRows) {
  // 600 dpi: 25 mm = 591, 5 mm = 118, 30 mm = 709, 100 mm = 2362, 50 mm = 1181.
  struct Row {
    const char* name;
    PrintValues values;
    int xOrigin, yOrigin;
    double left, width;  // of the drawing on the paper, mm
  };
  // Worked row "plain": the drawing's left edge at 25 mm is 591 px, less the 118 px border, giving
  // 473. Its bottom edge at 25 + 100 mm, less 5, is 120 mm, giving 2835. At scale 2 the drawing is
  // 100 x 50 mm, so the bottom is at 70 mm, giving 1654. X = -30 moves the left to -5 mm, 10 mm
  // before the border, giving -236. With fit, the left is clamped to the 5 mm printable edge.
  const Row rows[] = {
      {"plain", Values(25, 0, 1), 473, 2835, 25, 200},
      {"scale 0 is 1", Values(25, 0, 0), 473, 2835, 25, 200},
      {"scale 2", Values(25, 0, 2), 473, 1654, 25, 100},
      {"negative X runs off the paper", Values(25, -30, 2), -236, 1654, -5, 100},
      {"negative X with fit starts at the printable edge", Values(25, -30, 2, true), 0, 1654, 5, 100},
  };
  for (const Row& row : rows) {
    // The drawing is 200 x 100 mm in its own units, so the printed size is that divided by the
    // scale.
    const Placement placement = PlaceDrawing(A4(), row.values, 200, 100);
    EXPECT_EQ(placement.output.xOrigin, row.xOrigin) << row.name;
    EXPECT_EQ(placement.output.yOrigin, row.yOrigin) << row.name;
    EXPECT_DOUBLE_EQ(placement.left, row.left) << row.name;
    EXPECT_DOUBLE_EQ(placement.width, row.width) << row.name;
    // Device pixels per drawing millimetre, with a scale of 0 taken as 1, as in the second row.
    EXPECT_NEAR(placement.output.deviceScale, 600 / 25.4 / (row.values.scale ? row.values.scale : 1), 1e-9) << row.name;
    // The miniature puts the drawing where the printout does: its left
    // edge lies as far right of the paper's as the printed one.
    const MiniatureMap map(A4(), placement, 100, 200);
    // Miniature pixels per paper millimetre, taken across the paper's whole 210 mm width so that
    // the map's own offset cancels out.
    const double perMm = (map.Map(210, 0).x - map.Map(0, 0).x) / 210.0;
    // Adding back the 118 px border turns the printable-area origin into a distance from the
    // paper's edge. The 1 mm tolerance absorbs the miniature's pixel rounding.
    const double printedMm = (row.xOrigin + 118) * 25.4 / 600;  // from the paper's edge
    EXPECT_NEAR((map.Map(placement.left, 0).x - map.Map(0, 0).x) / perMm, printedMm, 1.0) << row.name;
  }
}

TEST(PrintPlacement, FrameAndBlack) {
  PrintValues values = Values(25, 0, 2);
  values.frame = values.black = true;
  const Placement placement = PlaceDrawing(A4(), values, 200, 100);
  EXPECT_EQ(placement.output.frame, 1);
  EXPECT_TRUE(placement.output.black);
  // The frame encloses exactly the drawing in device pixels, with y growing downward from the
  // printable top. The left edge is 473, the width is 100 mm = 2362, and the bottom is at yOrigin
  // 1654 with the 50 mm height (1181) above it.
  EXPECT_EQ(placement.output.frameRect, owl::TRect(473, 1654 - 1181, 473 + 2362, 1654));
  values.frame = false;
  EXPECT_EQ(PlaceDrawing(A4(), values, 200, 100).output.frame, 0);
}

TEST(PrintPlacement, FitAndCenter) {
  const PageMetrics page = A4();
  PrintValues values = Values(5, 0, 1);
  // With all margins at 5 mm and 5 mm unprintable, 200 x 287 mm remains. The fit scale is the
  // larger of drawing size over available size, for example 400 / 200 = 2 and 574 / 287 = 2.
  values.right = values.top = values.bottom = 5;
  // 200 x 287 available: a wide drawing fits the width, a tall one the height.
  EXPECT_DOUBLE_EQ(*FitScale(page, values, 400, 100), 2.0);
  EXPECT_DOUBLE_EQ(*FitScale(page, values, 100, 574), 2.0);
  // Margins that leave nothing (or less) give the whole paper.
  values.left = values.right = 105;
  EXPECT_DOUBLE_EQ(AvailableWidth(page, values), 210);
  EXPECT_DOUBLE_EQ(*FitScale(page, values, 420, 10), 2.0);
  // 150 + 105 mm exceeds the paper, and the width still falls back to the whole paper rather than
  // going negative.
  values.left = 150;
  EXPECT_DOUBLE_EQ(AvailableWidth(page, values), 210);
  EXPECT_GT(*FitScale(page, values, 420, 10), 0);
  // A surveyed sheet a thousand kilometres wide fits too.
  EXPECT_DOUBLE_EQ(*FitScale(page, values, 210e9, 10), 1e9);
  // A drawing without a finite positive size is refused.
  for (double size : {0.0, -5.0, double(NAN), double(INFINITY)}) {
    EXPECT_FALSE(FitScale(page, values, size, 100)) << size;
    EXPECT_FALSE(CenterOrigin(page, values, 100, size)) << size;
  }
  // Centring uses the 160 x 247 mm left inside 25 mm margins; a drawing wider than that gets a
  // negative X.
  const auto origin = CenterOrigin(page, Values(25, 0, 1), 200, 100);
  ASSERT_TRUE(origin);
  EXPECT_DOUBLE_EQ(origin->first, -20);   // (160 - 200) / 2
  EXPECT_DOUBLE_EQ(origin->second, 73.5);  // (247 - 100) / 2
}

TEST(PrintNumbers, OnlyWholeFiniteNumbersInRange) {
  struct Row {
    const char* text;
    PrintField field;
    std::optional<double> value;
  };
  // An empty text gives the field's default: 0 for a margin and 1 for the scale, and "0" as the
  // scale also becomes 1. Origins are limited to ±10000 and scales to 0.001 through 1e9. Units,
  // decimal commas and non-finite values are refused.
  const Row rows[] = {
      {"12.5", PrintField::Margin, 12.5},  {" 7 ", PrintField::Margin, 7},
      {"", PrintField::Margin, 0},         {"", PrintField::Scale, 1},
      {"0", PrintField::Scale, 1},         {"-30.25", PrintField::Origin, -30.25},
      {"10000", PrintField::Origin, 10000}, {"10000.5", PrintField::Origin, std::nullopt},
      {"nan", PrintField::Margin, std::nullopt}, {"inf", PrintField::Origin, std::nullopt},
      {"1e400", PrintField::Margin, std::nullopt}, {"12,5", PrintField::Margin, std::nullopt},
      {"12.5mm", PrintField::Margin, std::nullopt}, {"0.0005", PrintField::Scale, std::nullopt},
      {"0.001", PrintField::Scale, 0.001},  {"1000000000.000", PrintField::Scale, 1e9},
      {"2000000000000", PrintField::Scale, std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(ParsePrintNumber(row.text, row.field), row.value) << row.text;
  // FormatPrintNumber writes three decimals into a fixed buffer of kNumberLength bytes.
  char text[PrintSettings::kNumberLength];
  FormatPrintNumber(-10000, text);
  EXPECT_STREQ(text, "-10000.000");
  FormatPrintNumber(1e300, text);  // no number of the settings, but the field holds
  // Even a value far outside any field's range must end within the buffer, terminator included.
  EXPECT_LT(std::strlen(text), sizeof text);
}

TEST(PrintNumbers, ADecimalCommaLocaleChangesNothing) {
  // The name is copied because the pointer returned by setlocale may be overwritten by the next
  // setlocale call.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // When the locale is missing, setlocale fails without changing anything, so skipping needs no
  // restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
  EXPECT_EQ(ParsePrintNumber("12.5", PrintField::Margin), 12.5);
  char text[PrintSettings::kNumberLength];
  FormatPrintNumber(12.5, text);
  EXPECT_STREQ(text, "12.500");
  // EXPECT failures do not return early, so the locale is restored on every path past the skip.
  std::setlocale(LC_ALL, before.c_str());
}

class PrintIni : public testing::Test {
 protected:
  void SetUp() override {
    // A folder per process id keeps concurrent test runs from sharing one settings file;
    // IniSetFile makes the settings read and write there.
    folder = std::filesystem::temp_directory_path() / ("vexa-print-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ini = (folder / "VEXACAD.INI").string();
    Vexa::IniSetFile(ini.c_str());
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // Binary mode writes the \r\n line ends exactly as given.
  void Write(const std::string& text) { std::ofstream(ini, std::ios::binary) << text; }
  std::filesystem::path folder;
  std::string ini;
};

TEST_F(PrintIni, ReadWriteRoundTripAndBadTextsKeepTheDefault) {
  // rightMargin is longer than its field, and topMargin is not a number, so both keep "25.0". The
  // later [PRINT] header is read as well, and its frame=5 comes back as 1. Valid texts are kept as
  // written ("12.5", "-3"), not reformatted.
  Write("[Print]\r\nleftMargin=12.5\r\nrightMargin=123456789012345678901\r\ntopMargin=nan\r\n"
        "X=-3\r\nscale=2\r\nfit=1\r\n[PRINT]\r\nframe=5\r\n");
  PrintSettings settings{};
  LoadPrintSettings(settings);
  EXPECT_STREQ(settings.leftMargin, "12.5");
  EXPECT_STREQ(settings.rightMargin, "25.0") << "too long for its field";
  EXPECT_STREQ(settings.topMargin, "25.0") << "no number";
  EXPECT_STREQ(settings.bottomMargin, "25.0");
  EXPECT_STREQ(settings.x, "-3");
  EXPECT_STREQ(settings.y, "0.0");
  EXPECT_STREQ(settings.scale, "2");
  EXPECT_EQ(settings.fit, 1);
  EXPECT_EQ(settings.center, 0);
  EXPECT_EQ(settings.black, 0);
  EXPECT_EQ(settings.frame, 1);

  std::strcpy(settings.y, "4.250");
  settings.black = 1;
  settings.fit = 0;
  // The changes cover a text field and two flags, so the round trip checks both kinds of value.
  WritePrintSettings(settings);
  PrintSettings again{};
  LoadPrintSettings(again);
  // Every field before printerName is compared byte for byte; printerName and any later fields are
  // left out.
  EXPECT_EQ(std::memcmp(&again, &settings, offsetof(PrintSettings, printerName)), 0);
}

// The printout places the drawing for the context it prints on, whatever
// device the settings dialog measured.
TEST(WindowPrintout, PlacesForTheDeviceThatPrints) {
  // 300 dpi A4 is 2480 x 3508 px, of which 2380 x 3388 is printable from offset (50, 60).
  gdi::DeviceCaps caps;
  caps.logPixelsX = caps.logPixelsY = 300;
  caps.physicalWidth = 2480;
  caps.physicalHeight = 3508;
  caps.physicalOffsetX = 50;
  caps.physicalOffsetY = 60;
  caps.horzRes = 2380;
  caps.vertRes = 3388;
  HDC handle = gdi::CreateSurfaceDC(std::make_unique<gdi::RecordingSurface>(caps));
  {
    // The context lives in this block so that it and the printout are gone before DeleteDC frees
    // the handle.
    owl::TDC dc(handle);
    struct Blank : TBasePrintout {
      using TBasePrintout::TBasePrintout;
      void PrintPage(int, owl::TRect&, unsigned) override {}
    } printout("", Values(25, 0, 1), 200, 100);
    // The placement is measured on the context given here, not on any device the settings dialog
    // saw.
    printout.SetPrintParams(&dc, owl::TSize(caps.horzRes, caps.vertRes));
    const PrintOutput out = printout.Output();
    EXPECT_EQ(out.xOrigin, 295 - 50);  // 25 mm at 300 dpi, less the offset
    // 25 mm + 100 mm high drawing: 295 + 1181 px to the drawing's bottom, less the 60 px top
    // offset.
    EXPECT_EQ(out.yOrigin, 295 + 1181 - 60);
    EXPECT_NEAR(out.deviceScale, 300 / 25.4, 1e-9);
  }
  DeleteDC(handle);
}

// ---- Printing a drawing view ------------------------------------------------

using print_test::Page;
using print_test::Rasterise;

class Printing : public print_test::PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    doc->palette.Flush();
    // Palette index 0 is black and 1 is red, so the line with its own colour 1 prints red.
    doc->palette.Append(ColorItem(owl::TColor(0, 0, 0), "black"));
    doc->palette.Append(ColorItem(owl::TColor(255, 0, 0), "red"));
    AddLine(VPt(20, 20), VPt(180, 80))->color.SetOwn(1);
    Open();
  }
  // Prints at scale 2 (100 x 50 mm) at 25 mm from the top left corner.
  void Print(bool black) {
    // The callback runs once the dialog shows. It records the placement from the dialog's own page
    // and values, so that the PDF is checked against the same numbers. It then posts command 1114,
    // which starts printing once the callback returns.
    PrintPreviewDlg::SetOnShown([this, black](PrintPreviewDlg& dialog) {
      dialog.numberEdits[6]->SetText("2");
      dialog.frameBox->SetCheck(BST_CHECKED);
      dialog.blackBox->SetCheck(black ? BST_CHECKED : BST_UNCHECKED);
      if (auto values = dialog.CurrentValues()) placed = PlaceDrawing(dialog.Page(), *values, 200, 100);
      dialog.PostMessage(WM_COMMAND, MAKEWPARAM(1114, BN_CLICKED), 0);
    });
    // 24337 is the view's print command that the menu check enables.
    view->HandleMessage(WM_COMMAND, 24337, 0);
    // Handles messages still queued after the dialog closes, before any output is checked.
    platform::ProcessPendingMessages();
  }
  bool MenuItemEnabled(UINT id) {
    // A one-item popup lets the view's WM_INITMENUPOPUP handler enable or grey the item, which is
    // then read back.
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, id, "x");
    view->HandleMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    const bool enabled = !(GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    DestroyMenu(menu);
    return enabled;
  }

  // Stays empty when the dialog's values do not parse; the tests assert on it before use.
  std::optional<Placement> placed;
};

TEST_F(Printing, PrintEnabledOpensTheSettingsWithPaperTextsBeforeAndAfterSetUp) {
  EXPECT_TRUE(MenuItemEnabled(24337));
  std::string before, after;
  PrintPreviewDlg::SetOnShown([&](PrintPreviewDlg& dialog) {
    before = dialog.paperEdit->GetText();
    EXPECT_EQ(dialog.printerEdit->GetText(), "Datoteka PDF") << "the PDF device is named in Slovenian";
    // After 1102 the paper text reads "297 X 420 mm", an A3 sheet, written in a different format
    // from the first text.
    Click(dialog, 1102);
    after = dialog.paperEdit->GetText();
    // Typing in a number clears fit and center.
    dialog.fitBox->SetCheck(BST_CHECKED);
    dialog.centerBox->SetCheck(BST_CHECKED);
    // Typing into the first number field must clear both checks that were just set.
    dialog.numberEdits[0]->SetText("10");
    EXPECT_EQ(dialog.fitBox->GetCheck(), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(dialog.centerBox->GetCheck(), static_cast<UINT>(BST_UNCHECKED));
    dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
  });
  view->HandleMessage(WM_COMMAND, 24337, 0);
  EXPECT_EQ(before, "210mm X 297mm");
  EXPECT_EQ(after, "297 X 420 mm");
  // Cancelling leaves no output file behind.
  EXPECT_FALSE(std::filesystem::exists(responder.outputFile)) << "cancelled";
}

// Another paper centres a centred drawing again; offsets typed without
// Center stay as typed.
TEST_F(Printing, AnotherPaperCentresACentredDrawingAgain) {
  struct Case {
    const char* id;
    bool center;
    double beforeX, beforeY, afterX, afterY;
  };
  // 200 x 100 mm at scale 1 within margins of 25 mm: A4, then A3 (297 x 420).
  const Case cases[] = {
      {"centred", true, -20, 73.5, 23.5, 135},
      {"typed", false, 5, 7, 5, 7},
  };
  for (const Case& c : cases) {
    std::optional<PrintValues> before, after;
    UINT centerAfter = BST_UNCHECKED;
    PrintPreviewDlg::SetOnShown([&](PrintPreviewDlg& dialog) {
      // Edits 4 and 5 hold X and Y. The typed case keeps 5 and 7 through the paper change; the
      // centred case has them replaced by 1117.
      dialog.numberEdits[4]->SetText("5");
      dialog.numberEdits[5]->SetText("7");
      if (c.center) {
        dialog.centerBox->SetCheck(BST_CHECKED);
        Click(dialog, 1117);
      }
      before = dialog.CurrentValues();
      Click(dialog, 1102);
      after = dialog.CurrentValues();
      centerAfter = dialog.centerBox->GetCheck();
      dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
    });
    view->HandleMessage(WM_COMMAND, 24337, 0);
    ASSERT_TRUE(before && after) << c.id;
    EXPECT_NEAR(before->x, c.beforeX, 0.1) << c.id;
    EXPECT_NEAR(before->y, c.beforeY, 0.1) << c.id;
    EXPECT_NEAR(after->x, c.afterX, 0.1) << c.id;
    EXPECT_NEAR(after->y, c.afterY, 0.1) << c.id;
    EXPECT_EQ(centerAfter, static_cast<UINT>(c.center ? BST_CHECKED : BST_UNCHECKED)) << c.id;
  }
}

TEST_F(Printing, PrintsIntoAPdfWhereTheMiniatureShowsIt) {
  Print(false);
  ASSERT_TRUE(placed);
  ASSERT_TRUE(std::filesystem::exists(responder.outputFile));
  constexpr int kDpi = 100;
  const std::optional<Page> page = Rasterise(responder.outputFile, kDpi);
  ASSERT_TRUE(page);
  EXPECT_NEAR(page->width, 210 * kDpi / 25.4, 2);
  // The frame is the outermost ink; the red line lies inside it.
  int left = page->width, right = -1, top = page->height, bottom = -1, red = 0;
  for (int y = 0; y < page->height; ++y)
    for (int x = 0; x < page->width; ++x) {
      const unsigned char* p = page->At(x, y);
      if (p[0] > 160 && p[1] < 100 && p[2] < 100) ++red;
      // Pixels with every channel above 200 count as paper; anything darker widens the ink box.
      if (std::min({p[0], p[1], p[2]}) > 200) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  // With the frame drawn, the ink's outer box should equal the placement within 1 mm, which is
  // about 4 px at 100 dpi.
  const double pxPerMm = kDpi / 25.4, tolerance = pxPerMm;  // 1 mm
  EXPECT_NEAR(left, placed->left * pxPerMm, tolerance);
  EXPECT_NEAR(top, placed->top * pxPerMm, tolerance);
  EXPECT_NEAR(right, (placed->left + placed->width) * pxPerMm, tolerance);
  EXPECT_NEAR(bottom, (placed->top + placed->height) * pxPerMm, tolerance);
  EXPECT_GT(red, 20) << "the drawing's red line";
}

TEST_F(Printing, BlackLeavesNoColouredPixel) {
  Print(true);
  const std::optional<Page> page = Rasterise(responder.outputFile, 100);
  ASSERT_TRUE(page);
  int ink = 0, coloured = 0;
  for (size_t i = 0; i + 2 < page->rgb.size(); i += 3) {
    const int r = page->rgb[i], g = page->rgb[i + 1], b = page->rgb[i + 2];
    // A channel spread above 30 counts as colour, so the red line must print grey or black.
    if (std::max({r, g, b}) - std::min({r, g, b}) > 30) ++coloured;
    if (std::max({r, g, b}) < 200) ++ink;
  }
  EXPECT_EQ(coloured, 0);
  EXPECT_GT(ink, 100);
}

TEST_F(Printing, AFileThatCannotBeWrittenIsNamedInAMessage) {
  RecordedBoxes boxes;
  // The folder does not exist, so writing fails, and the one message shown must contain the path.
  responder.outputFile = (folder / "no such folder" / "out.pdf").string();
  Print(false);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("no such folder"), std::string::npos) << boxes.shown[0];
}

TEST_F(Printing, TheMiniatureDrawsTheDrawingWherePlacementPutsIt) {
  std::vector<COLORREF> corners;
  PrintPreviewDlg::SetOnShown([&](PrintPreviewDlg& dialog) {
    dialog.numberEdits[4]->SetText("-40");  // runs off the paper's left edge
    // Shows the dialog and paints the preview now, so that ShownPixel reads drawn pixels.
    ShowWindow(dialog.GetHandle(), SW_SHOW);
    UpdateWindow(dialog.preview->GetHandle());
    RECT client{};
    GetClientRect(dialog.preview->GetHandle(), &client);
    const Placement placement = PlaceDrawing(dialog.Page(), *dialog.CurrentValues(), 200, 100);
    EXPECT_LT(placement.left, 0);
    const MiniatureMap map(dialog.Page(), placement, client.right, client.bottom);
    const owl::TPoint a = map.Map(placement.left, placement.top);
    const owl::TPoint b = map.Map(placement.left + placement.width, placement.top + placement.height);
    // The drawing box's top-left, top-right and bottom-left corners are all expected blue,
    // including the left ones past the paper edge. The pixel at (1, 1) is expected grey.
    for (POINT p : {POINT{a.x, a.y}, POINT{b.x, a.y}, POINT{a.x, b.y}})
      corners.push_back(view_test::sim::ShownPixel(dialog.preview->GetHandle(), p));
    corners.push_back(view_test::sim::ShownPixel(dialog.preview->GetHandle(), POINT{1, 1}));
    dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
  });
  view->HandleMessage(WM_COMMAND, 24337, 0);
  const COLORREF blue = RGB(0, 0, 255), grey = RGB(128, 128, 128);
  EXPECT_EQ(corners, (std::vector<COLORREF>{blue, blue, blue, grey}));
}

TEST_F(Printing, AWrongNumberKeepsTheDialogOpenWithAMessage) {
  RecordedBoxes boxes;
  int shown = 0;
  PrintPreviewDlg::SetOnShown([&](PrintPreviewDlg& dialog) {
    ++shown;
    // 99999 exceeds the origin limit of 10000 checked in PrintNumbers.
    dialog.numberEdits[4]->SetText("99999");
    Click(dialog, 1114);  // refused: the dialog stays
    dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
  });
  view->HandleMessage(WM_COMMAND, 24337, 0);
  // Shown only once means the dialog was refused in place, not closed and reopened.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(responder.requests.empty()) << "nothing printed";
}

// A printer object that names no device, as a system without printers.
class NoDevicePrinter : public owl::TPrinter {
 public:
  std::string GetDevice() const override { return std::string(); }
};

// Without a printer object, or with one that names no device, the view
// says that no printer is installed (string 936) and shows no settings.
TEST_F(Printing, WithoutAPrinterTheViewSaysSoAndShowsNoSettings) {
  NoDevicePrinter noDevice;
  // Both cases run in turn, each with its own message recorder and dialog callback.
  for (owl::TPrinter* none : {static_cast<owl::TPrinter*>(&noDevice), static_cast<owl::TPrinter*>(nullptr)}) {
    SCOPED_TRACE(none ? "no device name" : "no printer object");
    SetFallbackPrinter(none);
    RecordedBoxes boxes;
    int shown = 0;
    PrintPreviewDlg::SetOnShown([&](PrintPreviewDlg& dialog) {
      ++shown;
      dialog.PostMessage(WM_COMMAND, IDCANCEL, 0);
    });
    view->HandleMessage(WM_COMMAND, 24337, 0);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], "Pozor !: Na računalniku ni instaliranega tiskalnika!");
    EXPECT_TRUE(responder.requests.empty()) << "nothing printed";
  }
}

// The PDF device chosen without a file: the user names the file first, or
// cancelling prints nothing and reports nothing.
class PdfName : public platform::FileDialogResponder {
 public:
  bool Answer(platform::FileDialogRequest& request) override {
    kinds.push_back(request.kind);
    // With no file set, declining acts as cancelling the save dialog.
    if (file.empty()) return false;
    request.chosen = {file};
    return true;
  }
  std::vector<platform::FileDialogRequest::Kind> kinds;
  std::string file;
};

TEST_F(Printing, APdfWithoutAFileIsNamedBeforeItIsPrinted) {
  PdfName names;
  // The previous responder is kept so it can be restored at the end.
  platform::FileDialogResponder* before = platform::SetFileDialogResponder(&names);
  RecordedBoxes boxes;
  responder.outputFile.clear();
  Print(false);
  EXPECT_EQ(names.kinds, std::vector<platform::FileDialogRequest::Kind>{platform::FileDialogRequest::Kind::Save});
  // The message expression runs only when the check fails, that is, when shown is non-empty, so
  // front() has an element.
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  EXPECT_FALSE(std::filesystem::exists(folder / "named.pdf"));
  names.file = (folder / "named.pdf").string();
  Print(false);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  ASSERT_TRUE(std::filesystem::exists(folder / "named.pdf"));
  // 20 dpi is enough to prove the PDF opens.
  EXPECT_TRUE(Rasterise((folder / "named.pdf").string(), 20).has_value()) << "a PDF that opens";
  platform::SetFileDialogResponder(before);
}

}  // namespace

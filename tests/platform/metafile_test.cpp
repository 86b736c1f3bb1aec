// Enhanced metafiles, bitmap files and the clipboard of the layer: what the
// metafile DC records forms a file that other programs open and render as
// drawn, the player draws it again at another size, the bitmap file has the
// classic layout, and the clipboard hands the private block and the picture
// to the desktop's clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/bmp_file.h"
#include "platform/win/clipboard.h"
#include "platform/win/wingdi_metafile.h"
#include "tests/platform/emf_checks.h"
#include "tests/common/temp_folder.h"

namespace {

// A sheet 200 x 100 units of 0.5 mm: a thick black line near the top, a red
// region fill lower left, and one of every other record kind.
HENHMETAFILE DrawFixture(const char* path) {
  // The frame is in hundredths of a millimetre: 10000 x 5000 is 100 x 50 mm, which at 0.5 mm per
  // unit is the 200 x 100 unit sheet.
  const RECT frame{0, 0, 10000, 5000};
  // The literal's own terminator adds the second NUL that ends the description, so it counts 12 +
  // 1 + 4 + 1 + 1 = 19 characters, as the first test checks.
  HDC dc = CreateEnhMetaFileA(nullptr, path, &frame, "vexaCAD 2.5+\0Test\0");
  // Without a context there is nothing to record or close, so the caller gets a null metafile, as
  // when the file cannot be created.
  if (!dc) return nullptr;
  // The first test reads this unit back from the header: the millimetre size there is half the
  // device size.
  SetEnhMetaFileUnit(dc, 0.5);
  const BYTE comment[] = "made by a test";
  GdiComment(dc, sizeof comment, comment);
  HPEN thick = CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, thick);
  MoveToEx(dc, 10, 10, nullptr);
  LineTo(dc, 190, 10);
  HPEN blue = CreatePen(PS_DASH, 0, RGB(0, 0, 255));
  SelectObject(dc, blue);
  const POINT zigzag[] = {{120, 40}, {140, 60}, {160, 40}};
  Polyline(dc, zigzag, 3);
  HPEN green = CreatePen(PS_SOLID, 0, RGB(0, 128, 0));
  SelectObject(dc, green);  // the third pen takes the first one's slot again
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 100, 70, 120, 90);
  Ellipse(dc, 130, 70, 150, 90);
  Arc(dc, 160, 70, 180, 90, 180, 80, 160, 80);
  const POINT triangle[] = {{185, 90}, {195, 90}, {190, 80}};
  Polygon(dc, triangle, 3);
  SetPixel(dc, 5, 5, RGB(1, 2, 3));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HRGN region = CreateRectRgn(20, 40, 80, 90);
  FillRgn(dc, region, red);
  LOGFONT font{};
  font.lfHeight = -8;
  std::strcpy(font.lfFaceName, "Arial");
  HFONT text = CreateFontIndirect(&font);
  SelectObject(dc, text);
  TextOut(dc, 100, 20, "Šrafura", 7);
  SelectObject(dc, oldPen);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  // The objects are deleted only after CloseEnhMetaFile; the tests that play, convert and publish
  // the picture afterwards still find every drawing in its records.
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(thick), static_cast<HGDIOBJ>(blue), static_cast<HGDIOBJ>(green),
                         static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(region), static_cast<HGDIOBJ>(text)})
    DeleteObject(object);
  return metafile;
}

// Two calls: with no buffer GetEnhMetaFileBits returns the size, then the second call copies that
// many bytes.
std::vector<unsigned char> Bits(HENHMETAFILE metafile) {
  std::vector<unsigned char> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

// Loose thresholds, because rendered and smoothed edges are not pure black or pure red.
bool Dark(QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }
bool Red(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }

TEST(Metafile, TheRecordsFormAFileThatOtherProgramsRenderAsDrawn) {
  TempFolder folder;
  const std::string path = (folder.Path() / "fixture.emf").string();
  HENHMETAFILE metafile = DrawFixture(path.c_str());
  ASSERT_NE(metafile, nullptr);
  const std::vector<unsigned char> bytes = emf_checks::ReadBytes(path);
  EXPECT_EQ(bytes, Bits(metafile)) << "the file holds the picture's bytes";
  DeleteEnhMetaFile(metafile);

  const emf_checks::Walk walk = emf_checks::WalkRecords(bytes);
  EXPECT_EQ(walk.problem, "");
  // The header's handle count is a 16-bit field at offset 56 followed by a reserved one, so only
  // the low half of the 32-bit read is compared.
  EXPECT_EQ(emf_checks::U32(bytes, 56) & 0xFFFF, 7u) << "handles: the metafile and two slots per kind";
  // Offset 24 starts the frame rectangle and +8 is its right edge, the 10000 given at creation.
  EXPECT_EQ(emf_checks::U32(bytes, 24 + 8), 10000u) << "frame right";
  // Offset 72 holds the device width in pixels and 80 the same width in millimetres.
  EXPECT_EQ(emf_checks::U32(bytes, 80), emf_checks::U32(bytes, 72) / 2) << "half a millimetre per unit";
  // The description in UTF-16LE: "vexaCAD 2.5+", NUL, "Test", NUL, NUL.
  EXPECT_EQ(emf_checks::U32(bytes, 60), 19u);
  // The description offset points at the first UTF-16LE unit, whose low byte is the first letter.
  EXPECT_EQ(bytes[emf_checks::U32(bytes, 64)], 'v');
  // Each listed record type must appear at least once among the walked records.
  for (uint32_t type : {70u, 38u, 39u, 82u, 84u, 8u, 27u, 54u, 4u, 3u, 42u, 43u, 45u, 15u, 40u})
    EXPECT_NE(std::find(walk.types.begin(), walk.types.end(), type), walk.types.end()) << "record " << type;

  // Everything after this needs the external converters; without them the header checks above
  // still count.
  if (!emf_checks::HaveConverter()) GTEST_SKIP() << "emf2svg-conv or rsvg-convert is not installed";
  const std::filesystem::path svg = emf_checks::ConvertedToSvg(path);
  ASSERT_FALSE(svg.empty()) << "emf2svg-conv refused the file";
  const std::filesystem::path png = emf_checks::RenderedPng(svg);
  ASSERT_FALSE(png.empty());
  const QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull());
  // The converter shows the drawn bounds: (5, 5) to (195, 90).
  const double sx = image.width() / 190.0, sy = image.height() / 85.0;
  auto at = [&](int x, int y) { return image.pixel(int((x - 5) * sx), int((y - 5) * sy)); };
  // A line between pixel rows is smoothed over both.
  EXPECT_TRUE(Dark(at(100, 10)) || Dark(at(100, 9)) || qGray(at(100, 10)) < 160) << "the thick line";
  // The pen is 4 units wide around y = 10, covering about 8 to 12, so y = 14 must stay white.
  EXPECT_EQ(at(100, 14), qRgb(255, 255, 255)) << "nothing below it";
  // The region spans x 20 to 80 and y 40 to 90: (50, 65) is inside it and (90, 65) lies to its
  // right.
  EXPECT_TRUE(Red(at(50, 65))) << "the region fill";
  EXPECT_FALSE(Red(at(90, 65))) << "nothing right of the fill";
}

TEST(Metafile, ThePlayerDrawsThePictureScaledToItsRectangle) {
  // A null path keeps the picture in memory only.
  HENHMETAFILE metafile = DrawFixture(nullptr);
  ASSERT_NE(metafile, nullptr);
  // Played at half size: 100 x 50 pixels.
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 100;
  // A negative height makes the section top-down, so row 0 is the top of the picture.
  info.bmiHeader.biHeight = -50;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc, bitmap);
  // Starting white lets an unpainted pixel be checked against white.
  PatBlt(dc, 0, 0, 100, 50, WHITENESS);
  const RECT rect{0, 0, 100, 50};
  // The 200 x 100 sheet is played into 100 x 50, so each pixel is two units: (25, 32) is (50, 64)
  // in the fill, (45, 32) is (90, 64) right of it, and (50, 5) is (100, 10) on the line.
  EXPECT_TRUE(PlayEnhMetaFile(dc, metafile, &rect));
  EXPECT_EQ(GetPixel(dc, 25, 32), RGB(255, 0, 0)) << "the fill, scaled";
  EXPECT_EQ(GetPixel(dc, 45, 32), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 50, 5), RGB(0, 0, 0)) << "the line, scaled";
  DeleteDC(dc);
  DeleteObject(bitmap);

  const std::vector<unsigned char> bytes = Bits(metafile);
  // A second picture is built from the copied bytes; too few bytes are refused.
  HENHMETAFILE copy = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
  EXPECT_NE(copy, nullptr);
  DeleteEnhMetaFile(copy);
  EXPECT_EQ(SetEnhMetaFileBits(40, bytes.data()), nullptr) << "shorter than a header";
  DeleteEnhMetaFile(metafile);
}

TEST(Metafile, AFileThatCannotBeCreatedGivesNoContext) {
  const RECT frame{0, 0, 100, 100};
  EXPECT_EQ(CreateEnhMetaFileA(nullptr, "/nonexistent-folder/x.emf", &frame, nullptr), nullptr);
}

// The source is 16 x 8 and top-down, but the file must be bottom-up, so the source's last row
// comes first in the file.
TEST(BitmapFile, HeadersAndBottomUpRowsPaddedToFourBytes) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 16;
  info.bmiHeader.biHeight = -8;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 16, 8, WHITENESS);
  SetPixel(dc, 0, 7, RGB(0x11, 0x22, 0x33));  // bottom left: first in the file
  SetPixel(dc, 15, 0, RGB(0x44, 0x55, 0x66));  // top right: last in the file
  DeleteDC(dc);
  // The file holds 24-bit pixels: 16 x 3 = 48 bytes per row, already a multiple of four, so 8 rows
  // are 384 bytes after the 54 header bytes, 438 in all.
  const std::vector<unsigned char> file = BitmapFileBytes(bitmap);
  DeleteObject(bitmap);

  const std::vector<unsigned char> headers = {
      'B', 'M', 0xB6, 0x01, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header: 438 bytes, pixels at 54
      40, 0, 0, 0, 16, 0, 0, 0, 8, 0, 0, 0, 1, 0, 24, 0,    // info header: 16 x 8 bottom-up, 24 bits
      0, 0, 0, 0, 0x80, 0x01, 0, 0,                         // BI_RGB, 384 bytes of pixels
      0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0,                   // 3780 pixels per metre
      0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(file.size(), 438u);
  EXPECT_EQ(std::vector<unsigned char>(file.begin(), file.begin() + 54), headers);
  // Each pixel is stored blue, green, red.
  EXPECT_EQ(std::vector<unsigned char>(file.begin() + 54, file.begin() + 57), (std::vector<unsigned char>{0x33, 0x22, 0x11}));
  EXPECT_EQ(std::vector<unsigned char>(file.end() - 3, file.end()), (std::vector<unsigned char>{0x66, 0x55, 0x44}));
  // A null bitmap gives no bytes at all.
  EXPECT_TRUE(BitmapFileBytes(nullptr).empty());

  // Five pixels of three bytes take a row of 16.
  HBITMAP narrow = CreateCompatibleBitmap(nullptr, 5, 2);
  const std::vector<unsigned char> padded = BitmapFileBytes(narrow);
  DeleteObject(narrow);
  EXPECT_EQ(padded.size(), 54u + 2 * 16);
}

// Each test starts from an empty desktop clipboard so earlier contents cannot show through.
class ClipboardLayer : public testing::Test {
 protected:
  void SetUp() override { QGuiApplication::clipboard()->clear(); }
  // Copies the bytes into a movable global block; SetClipboardData takes it on success, and a
  // refused block is freed by the test itself.
  static HGLOBAL Memory(const std::string& bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
  }
};

// The layer keeps one open state: a second open fails, data is refused until EmptyClipboard, and
// closing, emptying or reading without an open clipboard all fail.
TEST_F(ClipboardLayer, OneOpenerAtATimeAndDataOnlyAfterEmptying) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr)) << "already open";
  HGLOBAL memory = Memory("block");
  EXPECT_EQ(SetClipboardData(CF_OWNERDISPLAY, memory), nullptr) << "not emptied";
  GlobalFree(memory);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_FALSE(EmptyClipboard()) << "not open";
  EXPECT_EQ(GetClipboardData(CF_OWNERDISPLAY), nullptr) << "not open";
}

TEST_F(ClipboardLayer, ClosingPublishesTheBlockUnchangedAndThePictureAsEmfAndPng) {
  HENHMETAFILE picture = DrawFixture(nullptr);
  const std::vector<unsigned char> emf = Bits(picture);
  // The explicit length keeps the embedded NUL and the 0xFF byte, 11 bytes in all.
  const std::string block("\x01\x00\xFF private", 11);
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_NE(SetClipboardData(CF_OWNERDISPLAY, Memory(block)), nullptr);
  EXPECT_NE(SetClipboardData(CF_ENHMETAFILE, picture), nullptr);
  // Nothing is published while the clipboard is still open.
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_OWNERDISPLAY)) << "not before it closes";
  ASSERT_TRUE(CloseClipboard());

  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  // The private block reaches the desktop byte for byte under its own MIME type.
  EXPECT_EQ(mime->data(platform::kPrivateBlockMime).toStdString(), block);
  const QByteArray published = mime->data("image/x-emf");
  EXPECT_EQ(std::vector<unsigned char>(published.begin(), published.end()), emf);
  const QImage png = QImage::fromData(mime->data("image/png"), "PNG");
  ASSERT_FALSE(png.isNull());
  // The fixture sheet is 200 x 100 units, so the PNG is twice as wide as it is high.
  EXPECT_EQ(png.width(), 2 * png.height()) << "the picture's proportions";
  // A quarter of the width and 65% of the height is the sheet point (50, 65), inside the red
  // region.
  EXPECT_TRUE(Red(png.pixel(png.width() / 4, png.height() * 65 / 100)));

  // Published data stays readable through the layer after closing.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL read = static_cast<HGLOBAL>(GetClipboardData(CF_OWNERDISPLAY));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(read)), GlobalSize(read)), block);
  GlobalUnlock(read);
  CloseClipboard();

  // Another program replaces the contents: the block is gone.
  QGuiApplication::clipboard()->setText("text");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
}

// A picture promised at copy: made at the first ask, from the fixture.
class CountedRenderer : public platform::ClipboardRenderer {
 public:
  // Holds a reference to the test's counter because the renderer itself passes into the
  // clipboard's ownership.
  explicit CountedRenderer(int& renders) : renders_(renders) {}
  HANDLE Render(UINT format) override {
    // Counted on every call and for any format, so a second render would show.
    ++renders_;
    // A fresh picture each time; other formats are not offered here and give null.
    return format == CF_ENHMETAFILE ? DrawFixture(nullptr) : nullptr;
  }

 private:
  int& renders_;
};

TEST_F(ClipboardLayer, APromisedPictureIsMadeOnceWhenFirstAskedFor) {
  HENHMETAFILE fixture = DrawFixture(nullptr);
  const std::vector<unsigned char> emf = Bits(fixture);
  // Only its bytes are kept, to compare with what the renderer makes later.
  DeleteEnhMetaFile(fixture);
  int renders = 0;
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Refused before emptying; the renderer handed over is never asked, so the count stays at zero.
  EXPECT_FALSE(platform::SetClipboardDataLater(CF_ENHMETAFILE, std::make_unique<CountedRenderer>(renders)))
      << "not emptied";
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_TRUE(platform::SetClipboardDataLater(CF_ENHMETAFILE, std::make_unique<CountedRenderer>(renders)));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_EQ(renders, 0) << "offered, not made";

  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  // Both formats are announced before anything is rendered; no private block was given, so none is
  // offered.
  EXPECT_TRUE(mime->hasFormat("image/x-emf"));
  EXPECT_TRUE(mime->hasFormat("image/png"));
  EXPECT_FALSE(mime->hasFormat(platform::kPrivateBlockMime));
  // Reading the data is the first ask, which makes the picture.
  const QByteArray published = mime->data("image/x-emf");
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(std::vector<unsigned char>(published.begin(), published.end()), emf);
  EXPECT_FALSE(QImage::fromData(mime->data("image/png"), "PNG").isNull());
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The layer hands back the picture made on the first ask, so the count stays at 1.
  auto picture = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(Bits(picture), emf);
  CloseClipboard();
  EXPECT_EQ(renders, 1) << "made once for every ask";
}

TEST_F(ClipboardLayer, WhatThisProgramPublishedIsNotReadBack) {
  HGLOBAL memory = Memory("the private block");
  const void* bytes = GlobalLock(memory);
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_NE(SetClipboardData(CF_OWNERDISPLAY, memory), nullptr);
  ASSERT_TRUE(CloseClipboard());

  // The desktop's data and the layer's handle are the bytes handed over.
  const QByteArray published = QGuiApplication::clipboard()->mimeData()->data(platform::kPrivateBlockMime);
  // The desktop's data points at the very bytes of the global block, with no copy made.
  EXPECT_EQ(static_cast<const void*>(published.constData()), bytes);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL read = static_cast<HGLOBAL>(GetClipboardData(CF_OWNERDISPLAY));
  EXPECT_EQ(read, memory);
  EXPECT_EQ(GlobalLock(read), bytes);
  GlobalUnlock(read);
  CloseClipboard();

  // Another program's data is read, and the block goes once nothing holds it.
  QGuiApplication::clipboard()->setText("text");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
  // Once the desktop holds other data the layer lets go of the block, and locking its old handle
  // gives null.
  EXPECT_EQ(GlobalLock(memory), nullptr);
}

}  // namespace

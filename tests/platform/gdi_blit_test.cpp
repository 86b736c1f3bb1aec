// Bitmaps, DIB sections and block transfers.
#include <gtest/gtest.h>

#include "tests/platform/gdi_canvas.h"

using gdi_test::Canvas;
using gdi_test::Picture;
using gdi_test::Selected;

TEST(GdiBlit, RasterOperations) {
  // s, d and p stand for source, destination and brush pattern; each expected value is their
  // bitwise combination, and ~x & 0xFFFFFF keeps the result within the 24 colour bits.
  const COLORREF s = RGB(0xF0, 0x0F, 0x33), d = RGB(0xAA, 0x55, 0x0F), p = RGB(0x3C, 0xC3, 0x99);
  const struct {
    const char* id;
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, s},
      {"SRCPAINT", SRCPAINT, s | d},
      {"SRCAND", SRCAND, s & d},
      {"SRCINVERT", SRCINVERT, s ^ d},
      {"NOTSRCCOPY", NOTSRCCOPY, ~s & 0xFFFFFF},
      {"MERGECOPY", MERGECOPY, p & s},
      {"PATCOPY", PATCOPY, p},
      {"PATINVERT", PATINVERT, p ^ d},
      {"DSTINVERT", DSTINVERT, ~d & 0xFFFFFF},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    // Fresh white canvases each case, so one case's blit cannot leak into the next; only the
    // target holds the brush that supplies the pattern.
    Canvas source(2, 2), target(2, 2);
    SetPixel(source.dc(), 1, 1, s);
    SetPixel(target.dc(), 0, 0, d);
    Selected brush(target.dc(), CreateSolidBrush(p));
    EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 1, 1, source.dc(), 1, 1, c.rop)) << c.id;
    EXPECT_EQ(target.At(0, 0), c.expected) << c.id;
    EXPECT_EQ(target.At(1, 0), RGB(255, 255, 255)) << c.id;  // outside the block
  }
}

TEST(GdiBlit, PatBltUsesTheBrushAndRefusesSourceOperations) {
  Canvas canvas(4, 2);
  Selected brush(canvas.dc(), CreateSolidBrush(RGB(0, 0, 0)));
  EXPECT_TRUE(PatBlt(canvas.dc(), 1, 0, 2, 2, PATCOPY));
  EXPECT_TRUE(PatBlt(canvas.dc(), 3, 1, -2, -1, DSTINVERT));  // negative extents count backwards
  // PATCOPY paints columns 1–2 of both rows black; the DSTINVERT rectangle, from (3,1) back by 2
  // and 1, covers columns 1–2 of row 0 and whitens them again.
  EXPECT_EQ(canvas.Draw(), (Picture{"....", ".##."}));
  // SRCCOPY needs a source DC, which PatBlt lacks, so the call is refused.
  EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 1, 1, SRCCOPY));
}

TEST(GdiBlit, StretchScalesAndMirrors) {
  Canvas source(2, 2), target(4, 4), mirrored(4, 2);
  SetPixel(source.dc(), 0, 0, 0);
  SetPixel(source.dc(), 1, 1, 0);
  // Each source pixel becomes a 2x2 block, so the two black corners fill the top-left and
  // bottom-right quarters.
  EXPECT_TRUE(StretchBlt(target.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(target.Draw(), (Picture{"##..", "##..", "..##", "..##"}));
  // With width -4 from x 3, source column 0 fills columns 2 and 1 and source column 1 fills 0 and
  // -1; row 0 becomes white, black, black, untouched.
  EXPECT_TRUE(StretchBlt(mirrored.dc(), 3, 0, -4, 2, source.dc(), 0, 0, 2, 2, SRCCOPY));
  // Destination columns -1..2, right to left: column -1 falls off the bitmap.
  EXPECT_EQ(mirrored.Draw(), (Picture{".##.", "#..."}));
}

TEST(GdiBlit, AnUnstretchedCopyTakesOnlyWhatTheSourceHolds) {
  // Source columns -1..3 of a 2x2 source onto a 5x2 target: columns with
  // no source under them keep their pixels, in any raster operation.
  for (const DWORD rop : {SRCCOPY, SRCINVERT}) {
    Canvas source(2, 2), target(5, 2);
    SetPixel(source.dc(), 0, 0, 0);
    SetPixel(source.dc(), 1, 1, 0);
    SetPixel(target.dc(), 0, 1, 0);
    SetPixel(target.dc(), 4, 0, 0);
    // Target column x takes source column x-1, so only columns 1 and 2 have a source; in row 0
    // under SRCINVERT, column 1 meets black and stays white, column 2 meets white and turns black,
    // and column 4 keeps its own black.
    EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 5, 2, source.dc(), -1, 0, rop));
    // SRCINVERT: white source pixels invert the target, black ones keep it.
    const gdi_test::Picture expected =
        rop == SRCCOPY ? gdi_test::Picture{".#..#", "#.#.."} : gdi_test::Picture{"..#.#", "##..."};
    EXPECT_EQ(target.Draw(), expected) << rop;
  }
}

TEST(GdiBlit, OverlappingCopyWithinOneBitmap) {
  Canvas canvas(5, 1);
  SetPixel(canvas.dc(), 0, 0, 0);
  SetPixel(canvas.dc(), 1, 0, RGB(255, 0, 0));
  // Source and destination overlap, shifted by one; "##o.." is the original row moved right, so
  // each source pixel has to be read before it is overwritten, where a left-to-right copy would
  // spread black along the row.
  BitBlt(canvas.dc(), 1, 0, 4, 1, canvas.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Draw()[0], "##o..");
}

TEST(GdiBlit, BitmapSelectedIntoOneDcAtATime) {
  Canvas canvas(2, 2);
  HDC other = CreateCompatibleDC(canvas.dc());
  // The bitmap is already selected into the canvas's DC, so a second DC cannot take it and gets
  // null back.
  EXPECT_EQ(SelectObject(other, canvas.bitmap()), nullptr);
  HBITMAP own = CreateCompatibleBitmap(other, 3, 3);
  EXPECT_NE(SelectObject(other, own), nullptr);
  EXPECT_EQ(GetPixel(other, 2, 2), 0u);  // new bitmaps start black
  // The DC goes first, so own is no longer selected anywhere when it is deleted.
  DeleteDC(other);
  EXPECT_TRUE(DeleteObject(own));
}

TEST(GdiBlit, DibSectionRowsAndBits) {
  for (const LONG height : {3L, -3L}) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, dib);
    SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));
    // Bottom-up DIBs keep the top row last in memory.
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    // Rows are two 32-bit pixels; pixel (1,0) sits at index 1 when top-down, and at 2*2+1 = 5, in
    // the last of three rows, when bottom-up.
    const int index = height > 0 ? 2 * 2 + 1 : 1;
    // Memory keeps red in the third byte, so RGB(0x11,0x22,0x33), the COLORREF 0x332211, reads as
    // 0x112233.
    EXPECT_EQ(pixels[index] & 0xFFFFFF, 0x112233u) << height;
    // A write straight into the bits shows through GetPixel, so the bits are the bitmap's pixels
    // themselves.
    const_cast<uint32_t*>(pixels)[index] = 0x00445566;
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x44, 0x55, 0x66)) << height;
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(dib);
  }
}

TEST(GdiBlit, UnsupportedOrHugeBitmapsAreRefused) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = 4;
  info.bmiHeader.biBitCount = 8;
  // bits starts non-null so the test can see the failed call reset it to nullptr.
  void* bits = &info;
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  // Both an oversized bitmap and a negative width are refused with a null handle.
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 100000), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, -1, 5), nullptr);
}

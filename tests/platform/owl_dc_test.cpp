// The framework's device-context and GDI object classes over the Win32 calls.
#include <gtest/gtest.h>

#include <memory>

#include "platform/owl/dc.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/recording_surface.h"

using owl::TBitmap;
using owl::TBrush;
using owl::TColor;
using owl::TDC;
using owl::TMemoryDC;
using owl::TPen;
using owl::TPoint;
using owl::TRect;
using owl::TRegion;

// The bitmap is made compatible with the memory DC and selected into it, then whitened so
// unpainted pixels read as white.
TEST(OwlDc, MemoryDcDrawsOnItsBitmapAndRestoresObjects) {
  TMemoryDC dc;
  TBitmap bitmap(dc, 6, 4);
  EXPECT_EQ(bitmap.Width(), 6);
  EXPECT_EQ(bitmap.Height(), 4);
  dc.SelectObject(bitmap);
  dc.PatBlt(TRect(0, 0, 6, 4), WHITENESS);
  {
    TPen pen(TColor::LtRed);
    TBrush brush(TColor::LtBlue);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
    dc.Rectangle(TRect(0, 0, 4, 3));
    // The pen and brush are destroyed at the end of this block, so the DC's previous objects are
    // put back first and it never keeps deleted objects selected.
    dc.RestorePen();  // before the pen and brush go away
    dc.RestoreBrush();
  }
  // Rectangle(0,0,4,3) draws its outline in the pen colour at (0,0) and fills the inside, such as
  // (1,1), with the brush. GDI excludes the right edge, so x=4 stays white.
  EXPECT_EQ(dc.GetPixel(TPoint(0, 0)), TColor::LtRed);
  EXPECT_EQ(dc.GetPixel(TPoint(1, 1)), TColor::LtBlue);
  EXPECT_EQ(dc.GetPixel(TPoint(4, 0)), TColor::White);
  dc.MoveTo(0, 3);
  dc.LineTo(TPoint(6, 3));  // the default black pen is back
  EXPECT_EQ(dc.GetPixel(TPoint(5, 3)), TColor::Black);
}

// A TDC given separate output and attribute contexts applies setters to both. Queries read the
// attribute context, and drawing goes only to the output, whose recording surface logs each call.
TEST(OwlDc, SettersReachBothContextsAndDrawingOnlyTheOutput) {
  auto recorder = std::make_unique<gdi::RecordingSurface>(gdi::DeviceCaps{600, 800, 300, 300});
  gdi::RecordingSurface* output = recorder.get();
  HDC outputDc = gdi::CreateSurfaceDC(std::move(recorder));
  HDC attributeDc = CreateCompatibleDC(nullptr);
  {
    TDC dc(outputDc, attributeDc);
    dc.SetROP2(R2_XORPEN);
    EXPECT_EQ(GetROP2(attributeDc), R2_XORPEN);
    EXPECT_EQ(dc.GetROP2(), R2_XORPEN);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), GetDeviceCaps(attributeDc, LOGPIXELSX));
    dc.Ellipse(TRect(1, 2, 3, 4));
  }
  // Only SetROP2 and Ellipse reach the output log; GetROP2 and GetDeviceCaps were answered by the
  // attribute context and left no entry.
  EXPECT_EQ(output->Calls(), (std::vector<std::string>{"SetROP2(7)", "Ellipse(1,2,3,4)"}));
  DeleteDC(attributeDc);
  DeleteDC(outputDc);
}

TEST(OwlDc, RegionsCombineAndFill) {
  TRegion region(TRect(0, 0, 4, 4));
  // Subtracting the 2x2 square at (1,1) to (3,3) leaves a ring, so (2,2) is out and (0,3) is in.
  region -= TRegion(TRect(1, 1, 3, 3));
  EXPECT_FALSE(region.Contains(TPoint(2, 2)));
  EXPECT_TRUE(region.Contains(TPoint(0, 3)));
  TRegion copy(region);
  copy += owl::TSize(10, 0);
  // Offsetting the copy by (10,0) moves its box from (0,0,4,4) to (10,0,14,4).
  EXPECT_EQ(copy.GetRgnBox(), TRect(10, 0, 14, 4));
  EXPECT_TRUE(region.Contains(TPoint(0, 0)));  // the copy is separate

  TMemoryDC dc;
  TBitmap bitmap(dc, 4, 4);
  dc.SelectObject(bitmap);
  TBrush white(TColor::White);
  dc.FillRect(TRect(0, 0, 4, 4), white);
  TBrush black(TColor::Black);
  // Filling the ring black leaves the hole at (2,2) white from FillRect, while the edge pixel
  // (3,0) turns black.
  dc.FillRgn(region, black);
  EXPECT_EQ(dc.GetPixel(TPoint(2, 2)), TColor::White);
  EXPECT_EQ(dc.GetPixel(TPoint(3, 0)), TColor::Black);
}

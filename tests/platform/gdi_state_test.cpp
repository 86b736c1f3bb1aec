// The state of a device context: save and restore, objects, origins,
// device capabilities, the recording surface and DCs on a toolkit image.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "platform/qt/image_dc.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/recording_surface.h"
#include "tests/platform/gdi_canvas.h"

using gdi_test::Canvas;
using gdi_test::Picture;

// SaveDC answers the new depth, 1 and then 2; RestoreDC(-1) drops back one level, RestoreDC(1)
// goes back to the state before the first save, and after that nothing is left to restore.
TEST(GdiState, RestoreDcBringsBackEverySetting) {
  Canvas canvas(6, 3);
  HDC dc = canvas.dc();
  HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
  EXPECT_EQ(SaveDC(dc), 1);
  SelectObject(dc, red);
  SetROP2(dc, R2_XORPEN);
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, RGB(1, 1, 1));
  SetTextColor(dc, RGB(2, 2, 2));
  SetViewportOrgEx(dc, 3, 1, nullptr);
  HRGN clip = CreateRectRgn(0, 0, 1, 1);
  SelectClipRgn(dc, clip);
  DeleteObject(clip);
  EXPECT_EQ(SaveDC(dc), 2);
  SetROP2(dc, R2_NOT);

  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetROP2(dc), R2_XORPEN);
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_FALSE(RestoreDC(dc, 1));  // nothing saved any more
  // These are the defaults of a fresh DC: copy pen, opaque background, white background colour,
  // black text and viewport origin 0.
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(origin.x, 0);
  MoveToEx(dc, 0, 1, nullptr);
  LineTo(dc, 6, 1);
  // The row-1 line is black and unclipped, since the red pen and the 1 by 1 clip were undone by
  // the restore.
  EXPECT_EQ(canvas.Draw(), (Picture{"......", "######", "......"}));  // black pen, no clip
  DeleteObject(red);
}

// Deleting a selected pen succeeds, but the DC and the saved state both keep using it until each
// lets go; the deleted handle itself can no longer be selected.
TEST(GdiState, ObjectDeletedWhileSelectedLivesUntilReleased) {
  Canvas canvas(4, 1);
  HDC dc = canvas.dc();
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
  HGDIOBJ previous = SelectObject(dc, pen);
  SaveDC(dc);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));  // already deleted
  // Selecting the deleted handle fails with null and leaves the old pen in place, as the next line
  // still draws blue.
  EXPECT_EQ(SelectObject(dc, pen), nullptr);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 2, 0);  // still drawn with it
  EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 255));
  SelectObject(dc, previous);
  RestoreDC(dc, -1);  // the saved state still holds it
  LineTo(dc, 4, 0);
  EXPECT_EQ(canvas.At(3, 0), RGB(0, 0, 255));
  SelectObject(dc, previous);  // last reference gone: freed (the leak checker watches)
}

// A fresh DC holds the white stock brush and the black stock pen, which SelectObject hands back
// when replaced.
TEST(GdiState, SelectObjectAnswersThePreviousObjectOfItsKind) {
  Canvas canvas(1, 1);
  HDC dc = canvas.dc();
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
  EXPECT_EQ(static_cast<HBRUSH>(SelectObject(dc, GetStockObject(BLACK_BRUSH))), brush);
  EXPECT_TRUE(DeleteObject(brush));
  // Deleting a stock object answers true, yet it remains usable, as the following selection shows.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // stock objects stay
  EXPECT_NE(SelectObject(dc, GetStockObject(GRAY_BRUSH)), nullptr);
  // 99 is not a stock object index, so null comes back.
  EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(GdiState, WindowAndViewportOriginsShiftDrawing) {
  Canvas canvas(5, 3);
  SetWindowOrgEx(canvas.dc(), 10, 0, nullptr);
  SetViewportOrgEx(canvas.dc(), 1, 1, nullptr);
  // Logical (10,0) maps to device (10 - 10 + 1, 0 - 0 + 1), which is (1,1).
  SetPixel(canvas.dc(), 10, 0, 0);  // device (1, 1)
  SetWindowOrgEx(canvas.dc(), 0, 0, nullptr);
  SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
  EXPECT_EQ(canvas.Draw(), (Picture{".....", ".#...", "....."}));
}

TEST(GdiState, DeviceCaps) {
  HDC screen = CreateCompatibleDC(nullptr);
  EXPECT_GT(GetDeviceCaps(screen, HORZRES), 0);
  EXPECT_GT(GetDeviceCaps(screen, LOGPIXELSY), 0);
  DeleteDC(screen);

  // The four caps are the horizontal and vertical resolution and then the horizontal and vertical
  // pixels per inch.
  HDC recorder = gdi::CreateSurfaceDC(std::make_unique<gdi::RecordingSurface>(gdi::DeviceCaps{1920, 1080, 96, 120}));
  EXPECT_EQ(GetDeviceCaps(recorder, HORZRES), 1920);
  EXPECT_EQ(GetDeviceCaps(recorder, VERTRES), 1080);
  EXPECT_EQ(GetDeviceCaps(recorder, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(recorder, LOGPIXELSY), 120);
  // 1920 pixels at 96 per inch is 20 inches, or 508 mm; 1080 at 120 per inch is 9 inches, 228.6
  // mm, rounded to 229.
  EXPECT_EQ(GetDeviceCaps(recorder, HORZSIZE), 508);  // millimetres
  EXPECT_EQ(GetDeviceCaps(recorder, VERTSIZE), 229);
  HDC memory = CreateCompatibleDC(recorder);  // takes its reference's metrics
  EXPECT_EQ(GetDeviceCaps(memory, HORZRES), 1920);
  DeleteDC(memory);
  DeleteDC(recorder);
}

TEST(GdiRecording, KeepsCallsInDeviceCoordinates) {
  // The raw pointer is kept before ownership moves into the DC, and it stays valid until DeleteDC.
  auto surface = std::make_unique<gdi::RecordingSurface>();
  gdi::RecordingSurface* recording = surface.get();
  HDC dc = gdi::CreateSurfaceDC(std::move(surface));
  HPEN pen = CreatePen(PS_DASH, 0, RGB(255, 0, 0));
  SelectObject(dc, pen);
  SetROP2(dc, R2_NOT);
  SetViewportOrgEx(dc, 10, 20, nullptr);
  MoveToEx(dc, 1, 2, nullptr);
  LineTo(dc, 3, 4);
  Rectangle(dc, 0, 0, 5, 5);
  const POINT points[] = {{0, 0}, {1, 1}, {2, 0}};
  Polyline(dc, points, 3);
  Arc(dc, 0, 0, 10, 10, 10, 5, 5, 0);
  PatBlt(dc, 0, 0, 2, 2, PATCOPY);
  // Every call after the origin change is recorded in device units, offset by (10,20); the pen's
  // colour is written as its COLORREF, red in the low byte, SetROP2(6) is R2_NOT, and PatBlt is
  // kept as a right and bottom edge, 10 + 2 and 20 + 2.
  EXPECT_EQ(recording->Calls(), (std::vector<std::string>{
                                    "Pen(1,0,0x0000FF)",
                                    "SetROP2(6)",
                                    "Origin(10,20)",
                                    "MoveTo(11,22)",
                                    "LineTo(13,24)",
                                    "Rectangle(10,20,15,25)",
                                    "Polyline(10,20 11,21 12,20)",
                                    "Arc(10,20,20,30,20,25,15,20)",
                                    "PatBlt(10,20,12,22,0x00F00021)",
                                }));
  DeleteDC(dc);
  DeleteObject(pen);
}

TEST(GdiImageDc, DrawsIntoTheImageAndFollowsItsResizing) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::white);
  HDC dc = platform::CreateImageDC(&image);
  MoveToEx(dc, 0, 1, nullptr);
  LineTo(dc, 4, 1);
  // The image pixel carries full alpha, so black reads as 0xFF000000.
  EXPECT_EQ(image.pixel(2, 1), 0xFF000000u);  // opaque black
  EXPECT_EQ(image.pixel(2, 0), 0xFFFFFFFFu);

  // A new, larger image is assigned to the same QImage variable, and the DC draws into it at its
  // new size, so pixel (7,7) is in range.
  image = QImage(8, 8, QImage::Format_RGB32);  // the window grew
  image.fill(Qt::white);
  SetPixel(dc, 7, 7, RGB(255, 0, 0));
  EXPECT_EQ(image.pixel(7, 7), 0xFFFF0000u);
  DeleteDC(dc);
}

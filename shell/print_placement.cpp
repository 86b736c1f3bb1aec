/*
 * Turns print settings in millimetres into device units for the printout and into control points
 * for the miniature. PlaceDrawing is the single path from settings to both: it divides the
 * drawing's size by the scale, positions it from margin plus origin, and fills the device origin,
 * frame and scale; MiniatureMap then maps the same Placement to pixels. FitScale and CenterOrigin
 * derive a scale and an origin from the area between the margins, and MetricsOf reads that page
 * from a printer context.
 */
#include "shell/print_placement.h"

#include <algorithm>
#include <cmath>

namespace {

// GDI's coordinate range; the page lies far inside it.
constexpr double kDeviceLimit = 134217728.0;

bool Positive(double size) { return std::isfinite(size) && size > 0; }

}  // namespace

// Multiplies by pixels per inch over 25.4 mm per inch and adds a half before flooring, so 10 mm at
// 600 ppi gives floor(236.22 + 0.5) = 236; a NaN or infinite product yields 0 and a huge one is
// clamped, so the int cast cannot overflow.
int DeviceUnits(double millimetres, int ppi) {
  const double units = std::floor(millimetres * ppi / 25.4 + 0.5);
  if (!std::isfinite(units)) return 0;
  return static_cast<int>(std::clamp(units, -kDeviceLimit, kDeviceLimit));
}

// Margins that meet or overlap fall back to the whole paper width, so a positive paper still
// yields a positive area.
double AvailableWidth(const PageMetrics& page, const PrintValues& values) {
  const double width = page.paperWidth - values.left - values.right;
  return width > 0 ? width : page.paperWidth;
}

double AvailableHeight(const PageMetrics& page, const PrintValues& values) {
  const double height = page.paperHeight - values.top - values.bottom;
  return height > 0 ? height : page.paperHeight;
}

// A scale of zero or below counts as 1, and the printed size is the drawing's size over the scale,
// so 420 mm at scale 2 prints 210 mm wide. The x origin is counted from the device's printable
// edge, hence the unprintable left edge is subtracted.
Placement PlaceDrawing(const PageMetrics& page, const PrintValues& values, double drawingWidth, double drawingHeight) {
  const double scale = values.scale > 0 ? values.scale : 1.0;
  Placement placement;
  placement.width = drawingWidth / scale;
  placement.height = drawingHeight / scale;
  PrintOutput& out = placement.output;
  out.xOrigin = DeviceUnits(values.left, page.ppiX) + DeviceUnits(values.x, page.ppiX) -
                DeviceUnits(page.unprintableLeft, page.ppiX);
  placement.left = values.left + values.x;
  // A fitted drawing never starts left of the printable area.
  if (values.fit && out.xOrigin < 0) {
    out.xOrigin = 0;
    placement.left = page.unprintableLeft;
  }
  placement.top = values.top + values.y;
  // The device height is rounded once and reused, because yOrigin marks the drawing's bottom edge
  // and the frame's top must be exactly yOrigin minus this height.
  const int height = DeviceUnits(placement.height, page.ppiY);
  out.yOrigin = DeviceUnits(values.top, page.ppiY) + DeviceUnits(values.y, page.ppiY) + height -
                DeviceUnits(page.unprintableTop, page.ppiY);
  out.frame = values.frame ? 1 : 0;
  if (out.frame)
    out.frameRect = owl::TRect(out.xOrigin, out.yOrigin - height, out.xOrigin + DeviceUnits(placement.width, page.ppiX),
                               out.yOrigin);
  // Uses ppiY for both directions; 600 ppi at scale 2 gives 600 / 25.4 / 2, about 11.81 device
  // units per drawing millimetre.
  out.deviceScale = page.ppiY / 25.4 / scale;
  out.black = values.black;
  return placement;
}

std::optional<double> FitScale(const PageMetrics& page, const PrintValues& values, double drawingWidth,
                               double drawingHeight) {
  if (!Positive(drawingWidth) || !Positive(drawingHeight)) return std::nullopt;
  const double width = AvailableWidth(page, values), height = AvailableHeight(page, values);
  if (!Positive(width) || !Positive(height)) return std::nullopt;
  const double scale = height / drawingHeight > width / drawingWidth ? drawingWidth / width : drawingHeight / height;
  return std::clamp(scale, kSmallestPrintScale, kLargestPrintScale);
}

// Half of the room left in each direction once the drawing is divided by the scale; a drawing
// larger than the area gets negative offsets. The offsets are relative to the margins, as
// PlaceDrawing adds left and top to them.
std::optional<std::pair<double, double>> CenterOrigin(const PageMetrics& page, const PrintValues& values,
                                                      double drawingWidth, double drawingHeight) {
  if (!Positive(drawingWidth) || !Positive(drawingHeight)) return std::nullopt;
  const double scale = values.scale > 0 ? values.scale : 1.0;
  return std::make_pair((AvailableWidth(page, values) - drawingWidth / scale) / 2,
                        (AvailableHeight(page, values) - drawingHeight / scale) / 2);
}

// The extent covers both the paper and the drawing, starting below zero when the drawing sticks
// out left or above; 1e-6 keeps the divisions finite. The tighter direction gets 90 per cent of
// the control after a 5 per cent border, and the other direction is centred.
MiniatureMap::MiniatureMap(const PageMetrics& page, const Placement& placement, int controlWidth, int controlHeight) {
  minX_ = std::min(0.0, placement.left);
  minY_ = std::min(0.0, placement.top);
  const double extentX =
      std::max({1e-6, page.paperWidth - minX_, placement.left + placement.width - minX_});
  const double extentY =
      std::max({1e-6, page.paperHeight - minY_, placement.top + placement.height - minY_});
  if (controlHeight / extentY > controlWidth / extentX) {
    scale_ = controlWidth / extentX * 0.9;
    offsetX_ = controlWidth * 0.05;
    offsetY_ = (controlHeight - extentY * scale_) / 2;
  } else {
    scale_ = controlHeight / extentY * 0.9;
    offsetY_ = controlHeight * 0.05;
    offsetX_ = (controlWidth - extentX * scale_) / 2;
  }
}

owl::TPoint MiniatureMap::Map(double x, double y) const {
  // Rounds half up and clamps to plus or minus one million, so extreme millimetre values still
  // give a valid int point.
  auto round = [](double v) { return static_cast<int>(std::clamp(std::floor(v + 0.5), -1e6, 1e6)); };
  return owl::TPoint(round(offsetX_ + (x - minX_) * scale_), round(offsetY_ + (y - minY_) * scale_));
}

PageMetrics MetricsOf(HDC dc) {
  PageMetrics page;
  const int ppiX = GetDeviceCaps(dc, LOGPIXELSX), ppiY = GetDeviceCaps(dc, LOGPIXELSY);
  const int width = GetDeviceCaps(dc, PHYSICALWIDTH), height = GetDeviceCaps(dc, PHYSICALHEIGHT);
  // Any non-positive resolution or physical size returns the PageMetrics defaults unchanged.
  if (ppiX <= 0 || ppiY <= 0 || width <= 0 || height <= 0) return page;
  page.ppiX = ppiX;
  page.ppiY = ppiY;
  const double mmX = 25.4 / ppiX, mmY = 25.4 / ppiY;
  page.paperWidth = width * mmX;
  page.paperHeight = height * mmY;
  const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  const int printableX = GetDeviceCaps(dc, HORZRES), printableY = GetDeviceCaps(dc, VERTRES);
  // The left and top edges are the physical offsets; the right and bottom edges are what the
  // physical size leaves beyond offset and printable size, each converted by 25.4 / ppi.
  page.unprintableLeft = offsetX * mmX;
  page.unprintableRight = (width - offsetX - printableX + 20) * mmX;
  page.unprintableTop = offsetY * mmY;
  page.unprintableBottom = (height - offsetY - printableY + 20) * mmY;
  return page;
}

#pragma once
// Where the drawing goes on the printed page. One function turns the
// settings (millimetres) into the printout's device origin, scale and
// frame and into the miniature's rectangles, so the miniature shows what
// prints; Fit and Center compute their settings here too.

#include <optional>

#include "platform/owl/geometry.h"
#include "platform/win/wingdi.h"
#include "shell/print_settings.h"

// The page of the device that prints, in millimetres, and its resolution.
struct PageMetrics {
  double paperWidth = 210, paperHeight = 297;
  double unprintableLeft = 6, unprintableRight = 6, unprintableTop = 10, unprintableBottom = 10;
  int ppiX = 600, ppiY = 600;
};

// The caller's output variables of the print dialog.
struct PrintOutput {
  int xOrigin = 0, yOrigin = 0;  // device units; y: the drawing's bottom edge
  double deviceScale = 1;        // device units per drawing millimetre
  int frame = 0;
  owl::TRect frameRect;          // device units
  bool black = false;
};

struct Placement {
  // The drawing on the paper, millimetres from its top-left corner.
  double left = 0, top = 0, width = 0, height = 0;
  PrintOutput output;
};

// Millimetres to device units, rounded half up, kept within what GDI draws.
int DeviceUnits(double millimetres, int ppi);

Placement PlaceDrawing(const PageMetrics& page, const PrintValues& values, double drawingWidth, double drawingHeight);

// The width and height left between the margins; where the margins leave
// nothing, the paper's.
double AvailableWidth(const PageMetrics& page, const PrintValues& values);
double AvailableHeight(const PageMetrics& page, const PrintValues& values);

// The scale that fits the drawing into the available area both ways, or
// nothing for a drawing whose sizes are not finite and positive.
std::optional<double> FitScale(const PageMetrics& page, const PrintValues& values, double drawingWidth,
                               double drawingHeight);
// The origin that centres the drawing in the available area (x, y).
std::optional<std::pair<double, double>> CenterOrigin(const PageMetrics& page, const PrintValues& values,
                                                      double drawingWidth, double drawingHeight);

// The miniature of the page: millimetres of the page to points of a
// control, keeping a 5 per cent border on its tighter side.
class MiniatureMap {
 public:
  MiniatureMap(const PageMetrics& page, const Placement& placement, int controlWidth, int controlHeight);
  owl::TPoint Map(double x, double y) const;

 private:
  double minX_ = 0, minY_ = 0, scale_ = 1, offsetX_ = 0, offsetY_ = 0;
};

// The page of a printer context: its sheet, unprintable edges and
// resolution (an edge the device does not tell: 6 mm left and right,
// 10 mm top and bottom).
PageMetrics MetricsOf(HDC printerDC);

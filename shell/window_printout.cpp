/*
 * Prints a drawing window's shown block on one page. The base printout stores the print values and
 * the drawing's size and works out the placement from the metrics of the context that prints. The
 * window printout takes that size from the window's sheet and draws through a temporary
 * DrawingView set up like the window.
 */
#include "shell/window_printout.h"

#include "model/blocks/x_block.h"
#include "model/objects/d_block.h"
#include "model/view/draw_env.h"
#include "model/view/drawing_view.h"
#include "platform/owl/dc.h"
#include "shell/drawing_window.h"

PrintOutput TBasePrintout::Output() const {
  // Before a context is attached the placement is computed from default metrics.
  const PageMetrics page = DC ? MetricsOf(DC->GetHDC()) : PageMetrics{};
  return PlaceDrawing(page, values_, drawingWidth_, drawingHeight_).output;
}

// The drawing's size is the sheet's extent, for example min (0, 0) and max (420, 297) give 420 by
// 297.
TWindowPrintout::TWindowPrintout(const char* title, const PrintValues& values, DrawingWindow& window)
    : TBasePrintout(title, values, window.Sheet().max.x - window.Sheet().min.x, window.Sheet().max.y - window.Sheet().min.y),
      window_(window) {}

void TWindowPrintout::PrintPage(int, owl::TRect&, unsigned) {
  XBlock* block = window_.shownBlock;
  // With no context or no shown block the page stays blank.
  if (!DC || !block) return;
  const PrintOutput out = Output();
  DrawingView view(block);
  view.SetSupervisor(window_.GetSupervisor());
  view.pageFilter = window_.pageFilter;
  DrawEnv env(&view, DC, &window_.coordSystem, DrawMode::Printing);
  if (out.black) env.SetColorOverride(owl::TColor(0, 0, 0));
  if (out.frame) {
    // The null brush makes the frame an outline only; the old pen and brush are selected back
    // afterwards.
    HGDIOBJ brush = ::SelectObject(DC->GetHDC(), GetStockObject(NULL_BRUSH));
    HGDIOBJ pen = ::SelectObject(DC->GetHDC(), GetStockObject(BLACK_PEN));
    DC->Rectangle(out.frameRect);
    ::SelectObject(DC->GetHDC(), pen);
    ::SelectObject(DC->GetHDC(), brush);
  }
  // The minimum corner of the sheet lands on the origin, the drawing's
  // bottom left.
  view.scale = out.deviceScale;
  view.origin = owl::TPoint(out.xOrigin, out.yOrigin);
  const BoundingBox box = block->GetBoundingRect(VirtCoordSystem());
  // The block's top-left in world terms (min x, max y) and bottom-right (max x, min y) give the
  // device rectangle that becomes the view's window rectangle.
  const owl::TPoint a = view.WorldToScreen(VPt(box.min.x, box.max.y)), b = view.WorldToScreen(VPt(box.max.x, box.min.y));
  view.windowRect = owl::TRect(a.x, a.y, b.x, b.y);
  // Every member the window shows; a printout is no window, so marked ones
  // come out in their own colours.
  block->Draw(env);
}

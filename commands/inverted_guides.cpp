/*
 * Converts each drawing point to screen coordinates and strokes the polyline onto the window's
 * client area in inverted pixels.
 */
#include "commands/inverted_guides.h"

#include "platform/owl/dc.h"
#include "platform/owl/window_dc.h"
#include "shell/constructing_window.h"

void DrawInvertedPolyline(ConstructingWindow& window, const VPt* points, int count) {
  if (count < 2) return;
  owl::TClientDC dc(window.GetHandle());
  dc.SetROP2(R2_NOT);
  dc.MoveTo(window.WorldToScreen(points[0]));
  for (int i = 1; i < count; ++i) dc.LineTo(window.WorldToScreen(points[i]));
}

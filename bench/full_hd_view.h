#pragma once
// A drawing view in a 1920 x 1080 pop-up window with a white background,
// created and with its first messages handled: the window the view and
// command benchmarks time their work in.

#include <memory>

#include "platform/toolkit.h"
#include "shell/vexa_view.h"

inline std::unique_ptr<VexaView> OpenFullHdView(VexaDoc& doc) {
  auto view = std::make_unique<VexaView>(doc);
  view->background = owl::TColor(255, 255, 255);
  view->Attr.Style = WS_POPUP | WS_VISIBLE;
  view->Attr.W = 1920;
  view->Attr.H = 1080;
  view->Create();
  platform::ProcessPendingMessages();
  return view;
}

// Zooms the view zoom times in on the sheet, its lower left corner at
// corner (no zoom for 1 or less), and shows the result.
inline void ZoomFullHdView(VexaView& view, double zoom, const VPt& corner) {
  if (zoom > 1) {
    const BoundingBox sheet = view.Sheet();
    const VPt size((sheet.max.x - sheet.min.x) / zoom, (sheet.max.y - sheet.min.y) / zoom);
    view.ZoomToBox(BoundingBox(corner, VPt(corner.x + size.x, corner.y + size.y)));
  }
  UpdateWindow(view.GetHandle());
  platform::ProcessPendingMessages();
}

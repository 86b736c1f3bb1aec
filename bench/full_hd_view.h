#pragma once
// A drawing view in a pop-up window with a white background, created and
// with its first messages handled: the window the view and command
// benchmarks time their work in, 1920 x 1080 unless they say otherwise.

#include <memory>

#include "platform/simulated_input.h"
#include "platform/toolkit.h"
#include "shell/vexa_view.h"

inline std::unique_ptr<VexaView> OpenViewOfSize(VexaDoc& doc, int width, int height) {
  auto view = std::make_unique<VexaView>(doc);
  view->background = owl::TColor(255, 255, 255);
  view->Attr.Style = WS_POPUP | WS_VISIBLE;
  view->Attr.W = width;
  view->Attr.H = height;
  view->Create();
  platform::ProcessPendingMessages();
  return view;
}

inline std::unique_ptr<VexaView> OpenFullHdView(VexaDoc& doc) { return OpenViewOfSize(doc, 1920, 1080); }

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

// Handles what is pending, paints what is invalid and handles what the
// paint posted.
inline void SettleWindow(HWND window) {
  platform::ProcessPendingMessages();
  UpdateWindow(window);
  platform::ProcessPendingMessages();
}

// A simulated mouse move over the window, with what it posts handled.
inline void MoveMouseTo(HWND window, POINT p) {
  platform::simulated::MouseMove(window, p);
  platform::ProcessPendingMessages();
}

// A simulated left click at p, the pointer moved there first.
inline void ClickAt(HWND window, POINT p) {
  MoveMouseTo(window, p);
  platform::simulated::MousePress(window, p, platform::simulated::Button::Left);
  platform::simulated::MouseRelease(window, p, platform::simulated::Button::Left);
  SettleWindow(window);
}

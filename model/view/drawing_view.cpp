#include "model/view/drawing_view.h"

#include <algorithm>
#include <cmath>

#include "model/blocks/x_block.h"
#include "model/catalog/object_supervisor.h"
#include "model/document/drawing.h"

DrawingView::DrawingView(XBlock* block) : shownBlock(block) {
  if (block) world = block->extent;
}

Drawing* DrawingView::GetDrawing() const { return shownBlock ? shownBlock->GetDrawing() : nullptr; }

ColorPalette* DrawingView::GetPalette() const {
  if (palette_) return palette_;
  Drawing* drawing = GetDrawing();
  return drawing ? &drawing->palette : nullptr;
}

DrawingView::~DrawingView() = default;

ObjectSupervisor* DrawingView::GetSupervisor() { return supervisor_; }

int DrawingView::CallMethod(int32_t id, EObject* object, void* param) {
  ObjectSupervisor* supervisor = GetSupervisor();
  return supervisor ? supervisor->CallMethod(id, object, param) : -1;
}

VPt DrawingView::ScreenToWorld(const owl::TPoint& point) const {
  const double x = (point.x - origin.x) / scale + world.min.x;
  if (yDown) return VPt(x, world.min.y + (point.y - origin.y) / scale);
  // With y up the origin is the window's bottom edge, below its last row:
  // WorldToScreen puts the world's minimum half a unit up, on the row above
  // the origin, so a row's point counts from there.
  return VPt(x, world.min.y + (origin.y - 1 - point.y) / scale);
}

void DrawingView::ZoomTo(const BoundingBox& box) {
  zoomValid = 0;
  world = box;
  const double boxWidth = box.max.x - box.min.x;
  const double boxHeight = box.max.y - box.min.y;
  if (windowRect.Width() == 0 || windowRect.Height() == 0 || boxWidth == 0 || boxHeight == 0) return;
  // Millimetres per device unit.
  const double s = std::max(boxWidth / windowRect.Width(), boxHeight / windowRect.Height());
  // Also stops a box with an infinite or undefined side.
  if (!(std::fabs(s) >= 1e-6) || std::isinf(s)) return;
  windowRect.right = ToDeviceUnits(boxWidth / s);
  windowRect.bottom = ToDeviceUnits(boxHeight / s);
  origin = owl::TPoint(windowRect.left, windowRect.bottom);
  scale = 1 / s;
  zoomValid = 1;
}

#include "shell/block_window.h"

#include <algorithm>

#include "model/blocks/x_block.h"
#include "model/virt_coord_system.h"

namespace {

constexpr int kMargin = 3;

// What the block draws, its symbols' blocks included; the block's extent
// (the sheet it was made on) when it draws nothing. A side of no length
// gets some, so that a single line or point fits too.
BoundingBox DrawnBox(const XBlock& block) {
  BoundingBox box = block.GetBoundingRect(VirtCoordSystem());
  if (!(box.min.x <= box.max.x && box.min.y <= box.max.y)) return block.extent;
  const double width = box.max.x - box.min.x, height = box.max.y - box.min.y;
  const double pad = std::max({width, height, 1.0}) / 2;
  if (width <= 0) {
    box.min.x -= pad;
    box.max.x += pad;
  }
  if (height <= 0) {
    box.min.y -= pad;
    box.max.y += pad;
  }
  return box;
}

}  // namespace

BlockWindow::BlockWindow(owl::TWindow* parent) : DrawingWindowView(parent, nullptr) {}

void BlockWindow::SetBlock(XBlock* block) {
  RECT client{};
  if (GetHandle()) GetClientRect(GetHandle(), &client);
  const owl::TRect inner(client.left + kMargin, client.top + kMargin, client.right - kMargin, client.bottom - kMargin);
  windowRect = inner;
  reRender = resize = true;
  shownBlock = block;
  if (block) {
    ZoomTo(DrawnBox(*block));
    // The fit anchors at the rectangle's own corner; the preview keeps the
    // margin.
    origin = owl::TPoint(inner.left, inner.bottom);
  }
  if (GetHandle()) Invalidate(true);
}

BlockPreview* BlockWindow::MakePreview(owl::TWindow* dialog, const owl::TRect& rect) {
  auto* window = new BlockWindow(dialog);
  window->Attr.Style = WS_CHILD | WS_VISIBLE;
  window->Attr.X = rect.left;
  window->Attr.Y = rect.top;
  window->Attr.W = rect.Width();
  window->Attr.H = rect.Height();
  if (!window->Create()) {
    delete window;
    return nullptr;
  }
  return window;
}

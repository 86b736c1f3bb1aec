#include "shell/block_window.h"

#include "model/blocks/x_block.h"

namespace {

constexpr int kMargin = 3;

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
    ZoomTo(block->extent);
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

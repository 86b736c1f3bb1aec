#pragma once
// BlockWindow: a small preview of one block, fitted into the window with a
// margin of 3 pixels; the block chooser shows the selected block in it.

#include "document/block_choosers/select_block.h"
#include "shell/drawing_window_view.h"

class BlockWindow : public DrawingWindowView, public BlockPreview {
 public:
  // Shows no block until SetBlock.
  explicit BlockWindow(owl::TWindow* parent);

  // Fits the block's extent (its sheet) into the client area less the
  // margin and repaints; null shows nothing.
  void SetBlock(XBlock* block);
  void ShowBlock(XBlock* block) override { SetBlock(block); }

  // The chooser's preview over rect of the dialog (SelectBlock's factory).
  static BlockPreview* MakePreview(owl::TWindow* dialog, const owl::TRect& rect);
};

/*
 * Connects the symbol property rows to a block chooser. InstallSymbolChooser stores a
 * drawing-window lookup and an optional maker, and registers MakeChooser as the rows' editor
 * factory; it clears all three when the lookup is null. When a row opens its editor, MakeChooser
 * finds the drawing window that encloses the row's window and turns the value cell's corner into
 * screen coordinates. It then builds the chooser there. The dialog moves to that corner after
 * setup, and on OK it writes the chosen block through the row's value pointer.
 */
#include "document/block_choosers/change_symbol_dlg.h"

#include "model/properties/picture_rows.h"
#include "platform/owl/window.h"

namespace {

// Shared by InstallSymbolChooser and MakeChooser; both stay null until something is installed.
DrawingWindowLookup drawingWindowLookup = nullptr;
SymbolChooserMaker chooserMaker = nullptr;

owl::TWindow* MakeChooser(SybProperty& row, const owl::TRect& cell) {
  SymbolChooserContext context;
  // No chooser is made when nothing is installed, when the row has no window, when no drawing
  // window encloses it, or when the context found has no drawing.
  if (!drawingWindowLookup || !row.Window() || !drawingWindowLookup(row.Window(), context) || !context.drawing)
    return nullptr;
  POINT corner{cell.left, cell.top};
  // The cell is in the row window's client coordinates. For example, corner (10,20) in a window
  // whose client origin is at (300,400) on screen becomes (310,420).
  ClientToScreen(row.Window()->GetHandle(), &corner);
  auto* value = static_cast<XBlock**>(row.GetValuePtr());
  const owl::TPoint topLeft(corner.x, corner.y);
  // A maker, when installed, takes the place of the plain dialog.
  if (chooserMaker) return chooserMaker(context, value, topLeft, row.Window());
  return new ChangeSymbolDlg(context.drawingWindow, *context.drawing, context.edited, context.hatch, value, topLeft,
                             row.Window());
}

}  // namespace

void InstallSymbolChooser(DrawingWindowLookup lookup, SymbolChooserMaker maker) {
  drawingWindowLookup = lookup;
  // A maker without a lookup is dropped, so removing the lookup removes the maker too.
  chooserMaker = lookup ? maker : nullptr;
  SybProperty::SetEditorFactory(lookup ? &MakeChooser : nullptr);
}

ChangeSymbolDlg::ChangeSymbolDlg(owl::TWindow* drawingWindow, Drawing& drawing, XBlock* edited,
                                 const Info::SrafInfo* hatch, XBlock** value, const owl::TPoint& topLeft,
                                 owl::TWindow* listBox)
    : SelectBlock(drawingWindow, drawing, edited, hatch), value_(value), topLeft_(topLeft), listBox_(listBox) {}

void ChangeSymbolDlg::SetupWindow() {
  SelectBlock::SetupWindow();
  RECT rect;
  GetWindowRect(GetHandle(), &rect);
  // The size the template gave is kept; only the position changes.
  MoveWindow(GetHandle(), topLeft_.x, topLeft_.y, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void ChangeSymbolDlg::CloseWindow(int retVal) {
  // The row's block changes only on OK with a block chosen. A cancel, or OK with nothing chosen,
  // leaves it as it was.
  if (retVal == IDOK && Chosen() && value_) *value_ = Chosen();
  // The list box is repainted only while it still has a window.
  if (listBox_ && listBox_->GetHandle()) listBox_->Invalidate();
  SelectBlock::CloseWindow(retVal);
}

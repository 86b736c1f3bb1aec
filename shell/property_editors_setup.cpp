/*
 * Plugs the drawing-window code into the property editors. The install call registers the
 * symbol-chooser lookup and factory, the block preview and the block-holder check, and the remove
 * call sets all three back to null.
 */
#include "shell/property_editors_setup.h"

#include "document/block_choosers/block_use.h"
#include "document/block_choosers/change_symbol_dlg.h"
#include "model/document/drawing.h"
#include "document/block_choosers/select_block.h"
#include "shell/block_holders.h"
#include "shell/block_window.h"
#include "shell/drawing_window.h"
#include "shell/symbol_chooser.h"

namespace {

// The nearest enclosing DrawingWindow wins; if it has no drawing, context stays partly filled and
// the result is false.
bool FindDrawingWindow(owl::TWindow* window, SymbolChooserContext& context) {
  for (owl::TWindow* w = window; w; w = w->GetParent()) {
    auto* drawingWindow = dynamic_cast<DrawingWindow*>(w);
    if (!drawingWindow) continue;
    context.drawingWindow = drawingWindow;
    context.drawing = drawingWindow->GetDrawing();
    context.edited = drawingWindow->shownBlock;
    context.hatch = context.drawing ? context.drawing->Defaults().hatch : nullptr;
    return context.drawing != nullptr;
  }
  return false;
}

}  // namespace

void InstallShellPropertyEditors() {
  InstallSymbolChooser(&FindDrawingWindow, &ShellSymbolDlg::Make);
  SelectBlock::SetPreviewFactory(&BlockWindow::MakePreview);
  SetBlockHolders(&BlockHeldByWindows);
}

void RemoveShellPropertyEditors() {
  InstallSymbolChooser(nullptr);
  SelectBlock::SetPreviewFactory(nullptr);
  SetBlockHolders(nullptr);
}

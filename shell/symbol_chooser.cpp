#include "shell/symbol_chooser.h"

#include "document/block_choosers/select_block_from_file.h"
#include "platform/owl/application.h"
#include "platform/owl/doc_manager.h"

ShellSymbolDlg::ShellSymbolDlg(const SymbolChooserContext& context, XBlock** value, const owl::TPoint& topLeft,
                               owl::TWindow* listBox)
    : ChangeSymbolDlg(context.drawingWindow, *context.drawing, context.edited, context.hatch, value, topLeft,
                      listBox),
      drawing_(*context.drawing) {}

ChangeSymbolDlg* ShellSymbolDlg::Make(const SymbolChooserContext& context, XBlock** value,
                                      const owl::TPoint& topLeft, owl::TWindow* listBox) {
  return new ShellSymbolDlg(context, value, topLeft, listBox);
}

XBlock* ShellSymbolDlg::BlockFromFile() {
  owl::TApplication* app = owl::TApplication::Current();
  owl::TDocManager* manager = app ? app->GetDocManager() : nullptr;
  if (!manager) return nullptr;
  // The list of a drawing's blocks belongs to this dialog: the chooser is
  // modal, and a list owned by the main window would enable it on closing.
  return SelectBlockFromFile(*manager, drawing_, this);
}

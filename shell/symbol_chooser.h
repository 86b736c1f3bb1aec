#pragma once
// The symbol chooser of the drawing windows: "Dodaj..." takes a block from
// a file through the program's document manager.

#include "document/block_choosers/change_symbol_dlg.h"

class ShellSymbolDlg : public ChangeSymbolDlg {
 public:
  // The chooser over the context's drawing window (see ChangeSymbolDlg).
  ShellSymbolDlg(const SymbolChooserContext& context, XBlock** value, const owl::TPoint& topLeft,
                 owl::TWindow* listBox);

  static ChangeSymbolDlg* Make(const SymbolChooserContext& context, XBlock** value, const owl::TPoint& topLeft,
                               owl::TWindow* listBox);

 protected:
  XBlock* BlockFromFile() override;

 private:
  Drawing& drawing_;
};

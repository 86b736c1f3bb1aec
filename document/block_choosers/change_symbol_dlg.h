#pragma once
// The symbol row's chooser: the symbol chooser placed at the row's value
// cell, storing the chosen block into the row's value on OK.

#include "document/block_choosers/select_block.h"

class SybProperty;

class ChangeSymbolDlg : public SelectBlock {
 public:
  // value: the row's block; topLeft: where the dialog goes, in screen
  // coordinates; listBox: repainted when the dialog closes.
  ChangeSymbolDlg(owl::TWindow* drawingWindow, Drawing& drawing, XBlock* edited, const Info::SrafInfo* hatch,
                  XBlock** value, const owl::TPoint& topLeft, owl::TWindow* listBox);

  void CloseWindow(int retVal = 0) override;

 protected:
  void SetupWindow() override;

 private:
  XBlock** value_;
  owl::TPoint topLeft_;
  owl::TWindow* listBox_;
};

// What the symbol row needs of the drawing window that encloses a window:
// the drawing window, its drawing, the block it shows and the hatch
// defaults. False when no drawing window encloses it.
struct SymbolChooserContext {
  owl::TWindow* drawingWindow = nullptr;
  Drawing* drawing = nullptr;
  XBlock* edited = nullptr;
  const Info::SrafInfo* hatch = nullptr;
};
using DrawingWindowLookup = bool (*)(owl::TWindow* window, SymbolChooserContext& context);

// Makes the chooser of a row from the context found, the row's value, the
// dialog's corner and the list box (see ChangeSymbolDlg).
using SymbolChooserMaker = ChangeSymbolDlg* (*)(const SymbolChooserContext& context, XBlock** value,
                                                const owl::TPoint& topLeft, owl::TWindow* listBox);

// Makes the symbol rows open a chooser through the lookup (installed by the
// drawing windows at start-up); null removes it. Without a maker the rows
// open a plain ChangeSymbolDlg.
void InstallSymbolChooser(DrawingWindowLookup lookup, SymbolChooserMaker maker = nullptr);

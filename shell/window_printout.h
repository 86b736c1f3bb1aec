#pragma once
// The printout of a drawing window: one page with the window's shown block
// (the page it shows), placed as the print settings say. The placement is
// computed for the context that prints, so a printer or paper chosen in the
// print dialog is honoured.

#include "platform/owl/printer.h"
#include "shell/print_placement.h"

class DrawingWindow;

class TBasePrintout : public owl::TPrintout {
 public:
  TBasePrintout(const char* title, const PrintValues& values, double drawingWidth, double drawingHeight)
      : owl::TPrintout(title), values_(values), drawingWidth_(drawingWidth), drawingHeight_(drawingHeight) {}

  // Where the drawing goes on the context's page.
  PrintOutput Output() const;

 protected:
  PrintValues values_;
  double drawingWidth_, drawingHeight_;
};

class TWindowPrintout : public TBasePrintout {
 public:
  TWindowPrintout(const char* title, const PrintValues& values, DrawingWindow& window);
  void PrintPage(int page, owl::TRect& rect, unsigned flags) override;

 private:
  DrawingWindow& window_;
};

#pragma once
// The print settings dialog (800 "Nastavitve tiskanja"): printer, paper,
// margins, origin, scale and four options, with a miniature of the page
// that follows every change. Print computes where the drawing goes on the
// device and closes the dialog with OK; the caller then prints.

#include <functional>
#include <memory>
#include <optional>

#include "platform/owl/control.h"
#include "platform/owl/dialog.h"
#include "platform/owl/printer.h"
#include "shell/print_placement.h"
#include "shell/print_settings.h"

namespace owl {
class TCheckBox;
class TEdit;
}
class PrintPreviewDlg;

// The printer of the application (UM_GETPRINTER to the main window);
// without a main window, the one set here (tests).
owl::TPrinter* ApplicationPrinter();
void SetFallbackPrinter(owl::TPrinter* printer);

// The miniature of the page (control 1115).
class PreviewRect : public owl::TControl {
 public:
  PreviewRect(PrintPreviewDlg& dialog, int resourceId);

 protected:
  void EvPaint() { owl::TWindow::EvPaint(); }
  void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;

 private:
  PrintPreviewDlg& dialog_;
  DECLARE_RESPONSE_TABLE(PreviewRect);
};

class PrintPreviewDlg : public owl::TDialog {
 public:
  // The drawing's size in millimetres; output receives where it prints.
  PrintPreviewDlg(owl::TWindow* parent, PrintSettings& settings, double drawingWidth, double drawingHeight,
                  PrintOutput& output);
  ~PrintPreviewDlg() override;

  // No printer object answered: the dialog is not to be run.
  bool NoPrinter() const { return noPrinter_; }
  owl::TPrinter* Printer() const { return printer_; }
  const PageMetrics& Page() const { return page_; }
  // The numbers of the controls now, nothing while a text is not one.
  std::optional<PrintValues> CurrentValues(int* wrong = nullptr) const;
  // After Print: the numbers printed with.
  const PrintValues& PrintedValues() const { return printed_; }

  // Called once the dialog's window is set up (tests drive the dialog).
  static void SetOnShown(std::function<void(PrintPreviewDlg&)> action);

  // In the order of the settings record.
  owl::TEdit* numberEdits[7] = {};
  owl::TCheckBox* fitBox = nullptr;
  owl::TCheckBox* centerBox = nullptr;
  owl::TCheckBox* blackBox = nullptr;
  owl::TCheckBox* frameBox = nullptr;
  owl::TEdit* printerEdit = nullptr;
  owl::TEdit* paperEdit = nullptr;
  PreviewRect* preview = nullptr;

  double drawingWidth, drawingHeight;

 protected:
  void SetupWindow() override;
  void CmPrinterSetup();
  void EnChange();
  void CmFit();
  void CmCenter();
  void CmReadSettings();
  void CmWriteSettings();
  void CmPrint();

 private:
  // The page metrics of the printer's device now; the paper text in the
  // form given.
  void ReadPage(const char* paperFormat);
  // Fit and Center; false (after a message) for a drawing they cannot place.
  bool Fit();
  bool Center();
  void SetNumber(int index, double value);
  void SetTexts(const PrintSettings& settings);
  void Refused(const char* text, int focusEdit);

  PrintSettings& settings_;
  PrintOutput& output_;
  owl::TPrinter* printer_ = nullptr;
  bool noPrinter_ = false;
  PageMetrics page_;
  PrintValues printed_;
  bool settingTexts_ = false;

  DECLARE_RESPONSE_TABLE(PrintPreviewDlg);
};

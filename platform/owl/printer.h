#pragma once
// TPrinter: the application's printer object. It keeps the chosen device
// and paper for the print dialogs and printing; one object serves the
// whole run. The devices are the system's printers and a PDF file device
// that always exists, so a machine without a printer prints too.
//
// TPrintDC: a context of the printer's current device and paper. Made from
// the printer it only answers GetDeviceCaps (page metrics); TPrinter::Print
// hands the printout one that draws on the page.

#include <string>
#include <vector>

#include "platform/owl/dc.h"

namespace owl {

class TPrintout;
class TWindow;

class TPrinter {
 public:
  enum class Orientation { Portrait, Landscape };

  struct TSettings {
    std::string device;  // the printer's real (UTF-8) name; empty: the default device
    double paperWidth = 210;  // millimetres
    double paperHeight = 297;
    Orientation orientation = Orientation::Portrait;
    int copies = 1;
    std::string outputFile;  // the PDF device's file (the program's CP1250 path)
  };

  // The name of the device that writes a PDF file, as the printer field of
  // the print settings shows it.
  static constexpr const char* kPdfDevice = "Datoteka PDF";

  TPrinter() = default;
  virtual ~TPrinter() = default;
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  TSettings& GetSetup() { return settings_; }
  const TSettings& GetSetup() const { return settings_; }
  // Forgets the chosen printer: the default device serves again.
  void ClearDevice() { settings_.device.clear(); }

  // The system's printers, then the PDF device (UTF-8 names).
  static std::vector<std::string> Devices();
  // The device printed on: the chosen one while the system has it, else
  // the system's default printer, else the PDF device (UTF-8). Empty would
  // mean no device at all, which the program reports as no printer.
  virtual std::string GetDevice() const;
  bool IsPdfDevice() const { return GetDevice() == kPdfDevice; }

  // The printer set-up dialog over parent: device and paper. False when
  // cancelled.
  bool Setup(TWindow* parent);
  // Prints every page of the printout; with prompt the print dialog comes
  // first (false when cancelled). The PDF device without a file asks for
  // one (false when that is cancelled). A job that cannot start or finish
  // is reported in a message box naming the printer or file, and gives
  // false.
  bool Print(TWindow* parent, TPrintout& printout, bool prompt);

 private:
  TSettings settings_;
};

class TPrintDC : public TDC {
 public:
  explicit TPrintDC(const TPrinter& printer);
  ~TPrintDC() override;
  TPrintDC(const TPrintDC&) = delete;
  TPrintDC& operator=(const TPrintDC&) = delete;
};

// A document to print, page by page. The printer sets the context and the
// page size (device units) before the first page.
class TPrintout {
 public:
  explicit TPrintout(const char* title) : title_(title ? title : "") {}
  virtual ~TPrintout() = default;
  TPrintout(const TPrintout&) = delete;
  TPrintout& operator=(const TPrintout&) = delete;

  const std::string& GetTitle() const { return title_; }
  virtual void SetPrintParams(TDC* dc, TSize pageSize) {
    DC = dc;
    PageSize = pageSize;
  }
  // One page unless a printout says otherwise.
  virtual bool HasPage(int page) { return page == 1; }
  virtual void PrintPage(int page, TRect& rect, unsigned flags) = 0;

 protected:
  TDC* DC = nullptr;
  TSize PageSize;

 private:
  std::string title_;
};

}  // namespace owl

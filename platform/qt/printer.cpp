// The printer object on Qt's print support: the system's printers through
// CUPS and a PDF file device, the print dialogs, and printing a printout
// page by page through a vector surface.
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/owl/printer.h"
#include "platform/owl/window.h"
#include "platform/print_dialogs.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/print_surface.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "platform/win/commdlg.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/paths.h"
#include "platform/win/winuser.h"

namespace platform {
namespace {

// The responder installed by SetPrintDialogResponder; while it is non-null, RunDialog hands every
// setup and print dialog to it and shows no Qt dialog.
PrintDialogResponder* printResponder = nullptr;

// The PDF device writes at this resolution; a printer at its own.
constexpr int kPdfResolution = 600;

}  // namespace

// Installs a responder and returns the one it replaces, so a caller can put the old one back;
// passing nullptr returns to Qt's dialogs.
PrintDialogResponder* SetPrintDialogResponder(PrintDialogResponder* responder) {
  return std::exchange(printResponder, responder);
}

}  // namespace platform

namespace owl {
namespace {

// Device names travel as UTF-8, while program text such as titles and file names is code page
// 1250, hence the separate conversions.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString FromProgram(const std::string& text) { return QString::fromStdU16String(cp1250::ToUtf16(text)); }
std::string ToProgram(const QString& text) { return cp1250::FromUtf16(text.toStdU16String()); }

// The Qt widget behind a program window, used as the print dialog's parent; null when the window
// or its handle is missing or has no peer, and the dialog then has no parent.
QWidget* PeerOf(TWindow* window) {
  if (!window || !window->GetHandle()) return nullptr;
  platform::qt::Window* peer = platform::qt::WindowSystem::Get().Find(window->GetHandle());
  return peer ? peer->peer.data() : nullptr;
}

// A printer of Qt set up as the settings say, for the device given.
void Configure(QPrinter& printer, const TPrinter::TSettings& settings, const std::string& device) {
  // The PDF device gets the fixed resolution and, if set, the output file; any other name is taken
  // as a system printer's.
  const bool pdf = device == TPrinter::kPdfDevice;
  if (pdf) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(platform::kPdfResolution);
    if (!settings.outputFile.empty()) printer.setOutputFileName(QString::fromStdString(platform::HostPath(settings.outputFile)));
  } else {
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(FromUtf8(device));
  }
  // Paper is given in millimetres; FuzzyMatch lets Qt take a standard size close to the one given
  // instead of a custom one.
  const QPageSize paper(QSizeF(settings.paperWidth, settings.paperHeight), QPageSize::Millimeter, QString(),
                        QPageSize::FuzzyMatch);
  printer.setPageSize(paper);
  printer.setPageOrientation(settings.orientation == TPrinter::Orientation::Landscape ? QPageLayout::Landscape
                                                                                      : QPageLayout::Portrait);
  // A file has no unprintable edge; a printer keeps its own.
  if (pdf) printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  // Zero or negative copies still print one.
  printer.setCopyCount(std::max(1, settings.copies));
  // Not full page: the page rect is the printable area inside the margins, which CapsOf reports as
  // the drawable size.
  printer.setFullPage(false);
}

// The printable page rect gives horzRes and vertRes, the whole paper the physical size, and the
// page's corner relative to the paper the offset; e.g. paper left 0 and page left 100 give
// physicalOffsetX 100.
gdi::DeviceCaps CapsOf(QPrinter& printer) {
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect paint = printer.pageRect(QPrinter::DevicePixel).toRect();
  gdi::DeviceCaps caps;
  caps.horzRes = paint.width();
  caps.vertRes = paint.height();
  caps.logPixelsX = printer.logicalDpiX();
  caps.logPixelsY = printer.logicalDpiY();
  caps.physicalWidth = paper.width();
  caps.physicalHeight = paper.height();
  caps.physicalOffsetX = paint.left() - paper.left();
  caps.physicalOffsetY = paint.top() - paper.top();
  return caps;
}

// Runs a dialog of the kind on the settings: the responder's, or Qt's.
bool RunDialog(platform::PrintDialogRequest::Kind kind, TWindow* parent, TPrinter& owner) {
  // Settings are edited in place and only when the dialog is accepted; the return says whether it
  // was.
  TPrinter::TSettings& settings = owner.GetSetup();
  if (platform::printResponder) {
    platform::PrintDialogRequest request;
    request.kind = kind;
    request.owner = parent ? parent->GetHandle() : nullptr;
    request.devices = TPrinter::Devices();
    request.device = owner.GetDevice();
    request.paperWidth = settings.paperWidth;
    request.paperHeight = settings.paperHeight;
    request.landscape = settings.orientation == TPrinter::Orientation::Landscape;
    request.outputFile = settings.outputFile;
    if (!platform::printResponder->Answer(request)) return false;
    // Device, orientation and output file always come from the answer; a zero or negative paper
    // dimension keeps the earlier size.
    settings.device = request.device;
    if (request.paperWidth > 0 && request.paperHeight > 0) {
      settings.paperWidth = request.paperWidth;
      settings.paperHeight = request.paperHeight;
    }
    settings.orientation = request.landscape ? TPrinter::Orientation::Landscape : TPrinter::Orientation::Portrait;
    settings.outputFile = request.outputFile;
    return true;
  }
  // Qt's dialog edits a printer configured from the current settings, and the choices are read
  // back from that printer.
  QPrinter printer(QPrinter::HighResolution);
  Configure(printer, settings, owner.GetDevice());
  QPrintDialog dialog(&printer, PeerOf(parent));
  if (kind == platform::PrintDialogRequest::Kind::Setup) {
    // The setup dialog offers printing to a file but no page range.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  // Qt's file output is mapped back to the program's PDF device and its file name.
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    settings.device = TPrinter::kPdfDevice;
    settings.outputFile = ToProgram(printer.outputFileName());
  } else {
    settings.device = printer.printerName().toStdString();
  }
  const QSizeF paper = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
  if (paper.width() > 0 && paper.height() > 0) {
    settings.paperWidth = paper.width();
    settings.paperHeight = paper.height();
  }
  settings.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? TPrinter::Orientation::Landscape
                                                                                       : TPrinter::Orientation::Portrait;
  // Only Qt's dialog sets copies; the responder's request carries no count.
  settings.copies = printer.copyCount();
  return true;
}

// The context of the pages being printed; it goes before the job ends.
class PageDC final : public TDC {
 public:
  // Takes over the surface DC; the destructor restores the selected objects before deleting the
  // DC.
  explicit PageDC(HDC dc) { Init(dc); }
  ~PageDC() override {
    RestoreObjects();
    ::DeleteDC(GetHDC());
  }
};

// The PDF device writes a file; without one chosen yet the user names it.
// False when that is cancelled.
bool AskForPdfFile(TWindow* parent, TPrinter::TSettings& settings) {
  // The chosen path is bounded by this buffer; an empty name counts as cancelled.
  char name[1024] = "";
  OPENFILENAME ofn;
  ofn.hwndOwner = parent ? parent->GetHandle() : nullptr;
  ofn.lpstrFilter = "PDF (*.pdf)\0*.pdf\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name;
  ofn.nMaxFile = sizeof name;
  ofn.lpstrTitle = "Tiskanje v datoteko";
  ofn.lpstrDefExt = "pdf";
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetSaveFileName(&ofn) || !*name) return false;
  settings.outputFile = name;
  return true;
}

void ReportFailure(TWindow* parent, const TPrinter& printer) {
  // The message names the output file for the PDF device, otherwise the printer, converted from
  // UTF-8 to code page 1250.
  const std::string target = printer.IsPdfDevice()
                                 ? printer.GetSetup().outputFile
                                 : cp1250::FromUtf16(FromUtf8(printer.GetDevice()).toStdU16String());
  const std::string text = "Tiskanje ni uspelo: " + target;
  ::MessageBox(parent ? parent->GetHandle() : nullptr, text.c_str(), "Napaka", MB_OK | MB_ICONSTOP);
}

}  // namespace

// System printers as Qt lists them, then the PDF device last, so the list always has at least one
// entry.
std::vector<std::string> TPrinter::Devices() {
  std::vector<std::string> devices;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) devices.push_back(name.toStdString());
  devices.push_back(kPdfDevice);
  return devices;
}

// The stored device while it is still listed; otherwise the system default printer, or the PDF
// device when there is no default.
std::string TPrinter::GetDevice() const {
  const std::vector<std::string> devices = Devices();
  if (!settings_.device.empty() && std::find(devices.begin(), devices.end(), settings_.device) != devices.end())
    return settings_.device;
  const QString fallback = QPrinterInfo::defaultPrinterName();
  return fallback.isEmpty() ? kPdfDevice : fallback.toStdString();
}

bool TPrinter::Setup(TWindow* parent) { return RunDialog(platform::PrintDialogRequest::Kind::Setup, parent, *this); }

bool TPrinter::Print(TWindow* parent, TPrintout& printout, bool prompt) {
  // With prompt, cancelling the print dialog ends without printing.
  if (prompt && !RunDialog(platform::PrintDialogRequest::Kind::Print, parent, *this)) return false;
  const std::string device = GetDevice();
  // The PDF device needs a file; when none is set the user is asked, and cancelling returns false.
  if (device == kPdfDevice && settings_.outputFile.empty() && !AskForPdfFile(parent, settings_)) return false;
  QPrinter printer(QPrinter::HighResolution);
  Configure(printer, settings_, device);
  printer.setDocName(FromProgram(printout.GetTitle()));
  QPainter painter;
  if (!painter.begin(&printer)) {
    ReportFailure(parent, *this);
    return false;
  }
  // Unsmoothed output, as the surface draws in device units.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const gdi::DeviceCaps caps = CapsOf(printer);
  {
    // The block destroys the DC and its surface before painter.end() is called.
    PageDC dc(gdi::CreateSurfaceDC(std::make_unique<platform::qt::PrintSurface>(&painter, caps)));
    printout.SetPrintParams(&dc, TSize(caps.horzRes, caps.vertRes));
    // Pages count from 1 while the printout has them; newPage goes between pages, never before the
    // first, and each page gets the whole printable area.
    for (int page = 1; printout.HasPage(page); ++page) {
      if (page > 1) printer.newPage();
      TRect rect(0, 0, caps.horzRes, caps.vertRes);
      printout.PrintPage(page, rect, 0);
    }
    // The printout drops the DC before the DC is destroyed at the end of the block.
    printout.SetPrintParams(nullptr, TSize());
  }
  // Success needs both a clean end of painting and no error state on the printer; otherwise the
  // user is told.
  const bool finished = painter.end() && printer.printerState() != QPrinter::Error;
  if (!finished) ReportFailure(parent, *this);
  return finished;
}

// An information context: a surface with no painter that only reports the caps of the printer as
// now set up.
TPrintDC::TPrintDC(const TPrinter& printer) {
  QPrinter device(QPrinter::HighResolution);
  Configure(device, printer.GetSetup(), printer.GetDevice());
  Init(gdi::CreateSurfaceDC(std::make_unique<platform::qt::PrintSurface>(nullptr, CapsOf(device))));
}

// The same teardown as PageDC: selected objects are restored before the DC is deleted.
TPrintDC::~TPrintDC() {
  RestoreObjects();
  ::DeleteDC(GetHDC());
}

}  // namespace owl

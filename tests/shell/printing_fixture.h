#pragma once
// Printing a drawing view into a PDF file: the test's own settings file,
// print dialogs answered with the PDF device and a file in the test's
// folder, a printer object of the test's, and the printed page read back
// as pixels through poppler's pdftoppm.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/ini_file.h"
#include "platform/owl/printer.h"
#include "platform/print_dialogs.h"
#include "shell/print_preview_dlg.h"
#include "tests/shell/drawing_view_fixture.h"

namespace print_test {

// The set-up dialog chooses A3; the print dialog the PDF device and the file.
class Responder : public platform::PrintDialogResponder {
 public:
  bool Answer(platform::PrintDialogRequest& request) override {
    requests.push_back(request.kind);
    if (request.kind == platform::PrintDialogRequest::Kind::Setup) {
      request.paperWidth = 297;
      request.paperHeight = 420;
    } else {
      request.device = owl::TPrinter::kPdfDevice;
      request.outputFile = outputFile;
    }
    return true;
  }
  std::vector<platform::PrintDialogRequest::Kind> requests;
  std::string outputFile;
};

// Pixels of a page that pdftoppm wrote (binary PPM).
struct Page {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// The first page of the file at dpi. The printer's finest lines, far
// thinner than a pixel there, come out a pixel wide in their full colour,
// as on the screen.
inline std::optional<Page> Rasterise(const std::string& pdf, int dpi) {
  const std::string base = pdf + "-page";
  const std::string command =
      "pdftoppm -r " + std::to_string(dpi) + " -thinlinemode solid -singlefile '" + pdf + "' '" + base + "'";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::ifstream file(base + ".ppm", std::ios::binary);
  std::string magic;
  int maximum = 0;
  Page page;
  file >> magic >> page.width >> page.height >> maximum;
  file.get();
  if (magic != "P6" || maximum != 255) return std::nullopt;
  page.rgb.resize(static_cast<size_t>(page.width) * page.height * 3);
  file.read(reinterpret_cast<char*>(page.rgb.data()), static_cast<std::streamsize>(page.rgb.size()));
  return page;
}

class PrintingTest : public view_test::DrawingViewTest {
 protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    folder = std::filesystem::temp_directory_path() / ("vexa-printing-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ini = (folder / "VEXACAD.INI").string();
    Vexa::IniSetFile(ini.c_str());
    responder.outputFile = (folder / "out.pdf").string();
    previous = platform::SetPrintDialogResponder(&responder);
    SetFallbackPrinter(&printer);
  }
  void TearDown() override {
    PrintPreviewDlg::SetOnShown(nullptr);
    SetFallbackPrinter(nullptr);
    platform::SetPrintDialogResponder(previous);
    DrawingViewTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  static void Click(PrintPreviewDlg& dialog, int id) { dialog.HandleMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  std::filesystem::path folder;
  std::string ini;
  owl::TPrinter printer;
  Responder responder;
  platform::PrintDialogResponder* previous = nullptr;
};

}  // namespace print_test

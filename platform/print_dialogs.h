#pragma once
// The printer dialogs can be answered without a user: tests and scripted
// runs install a responder, as for the file dialogs.

#include <string>
#include <vector>

#include "platform/win/windef.h"

namespace platform {

struct PrintDialogRequest {
  enum class Kind { Setup, Print };
  Kind kind = Kind::Print;
  HWND owner = nullptr;
  std::vector<std::string> devices;  // the devices offered (UTF-8), the PDF device last
  // In: the current choice; out: the chosen one.
  std::string device;
  double paperWidth = 210;  // millimetres, portrait
  double paperHeight = 297;
  bool landscape = false;
  std::string outputFile;  // for the PDF device (CP1250 program path)
};

class PrintDialogResponder {
 public:
  virtual ~PrintDialogResponder() = default;
  // Changes the request as the user would and returns true, or false for
  // Cancel.
  virtual bool Answer(PrintDialogRequest& request) = 0;
};

// Returns the previous responder; null restores the toolkit's dialog.
PrintDialogResponder* SetPrintDialogResponder(PrintDialogResponder* responder);

}  // namespace platform

#pragma once
// The common dialogs can be answered without a user: tests and scripted
// runs install responders, as for message boxes. A file dialog may carry
// the program's own panel, made in a window of the layer beside the list
// of files.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/windef.h"

namespace platform {

class FileDialogExtension {
 public:
  virtual ~FileDialogExtension() = default;
  // The panel's size in pixels.
  virtual SIZE Size() const = 0;
  // Makes the panel's windows in `host`, a window of that size.
  virtual void Create(HWND host) = 0;
  // The file under the cursor (CP1250; empty for none). While the dialog
  // runs the panel reads and sets the typed file name by sending
  // CDM_GETSPEC and CDM_SETCONTROLTEXT to the host window.
  virtual void SelectionChanged(const std::string& /*path*/) {}
  // Another filter was chosen (1-based).
  virtual void TypeChanged(int /*filterIndex*/) {}
  // The dialog gave the host window another size.
  virtual void Resized() {}
  // The dialog closes; the host window goes right after.
  virtual void Closed() {}
};

struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  HWND owner = nullptr;
  std::string title;
  std::vector<std::pair<std::string, std::string>> filters;  // description, patterns
  int filterIndex = 1;        // 1-based; the chosen one on return
  // Paths are the program's (CP1250, "/" between folders).
  std::string folder;
  std::string fileName;       // the name offered
  std::string defaultExtension;
  DWORD flags = 0;
  FileDialogExtension* extension = nullptr;
  HWND extensionHost = nullptr;
  // The file-name field while the dialog runs: the toolkit's dialog binds
  // its own; unbound (under a responder) the field is fileName.
  std::function<std::string()> readTypedName;
  std::function<void(const std::string&)> writeTypedName;
  // The answer: the chosen paths (one unless OFN_ALLOWMULTISELECT).
  std::vector<std::string> chosen;
};

class FileDialogResponder {
 public:
  virtual ~FileDialogResponder() = default;
  // Fills request.chosen (and filterIndex) and returns true, or returns
  // false for Cancel.
  virtual bool Answer(FileDialogRequest& request) = 0;
};

class ColorDialogResponder {
 public:
  virtual ~ColorDialogResponder() = default;
  // color: the start colour in, the chosen one out; custom: the 16 custom
  // colours, which the user may change. False for Cancel.
  virtual bool Answer(HWND owner, const std::string& title, DWORD flags, COLORREF& color, COLORREF custom[16]) = 0;
};

class PopupMenuResponder {
 public:
  virtual ~PopupMenuResponder() = default;
  // The command chosen from the pop-up, 0 when none.
  virtual UINT Choose(HMENU menu, HWND owner, POINT screen) = 0;
};

class FolderDialogResponder {
 public:
  virtual ~FolderDialogResponder() = default;
  // folder: the start folder in, the chosen one out (program paths). False
  // for Cancel.
  virtual bool Answer(HWND owner, const std::string& title, std::string& folder) = 0;
};

// Lets the user choose a folder; folder is the start folder in and the
// chosen one out (CP1250, "/" between folders). False when cancelled.
bool BrowseForFolder(HWND owner, const std::string& title, std::string& folder);

// Each returns the previous responder; null restores the toolkit's dialog.
FolderDialogResponder* SetFolderDialogResponder(FolderDialogResponder* responder);
FileDialogResponder* SetFileDialogResponder(FileDialogResponder* responder);
ColorDialogResponder* SetColorDialogResponder(ColorDialogResponder* responder);
PopupMenuResponder* SetPopupMenuResponder(PopupMenuResponder* responder);

}  // namespace platform

// The folder chooser: the toolkit's directory dialog, or a responder in
// tests.
#include <QFileDialog>

#include <utility>

#include "platform/common_dialogs.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "platform/win/paths.h"

namespace platform {
namespace {

// Set by SetFolderDialogResponder; while it is non-null, BrowseForFolder asks it instead of
// showing a dialog.
FolderDialogResponder* folderResponder = nullptr;

// Strings cross between the program's CP1250 text and the toolkit's UTF-16 through these two
// conversions.
QString ToQString(const std::string& text) { return QString::fromStdU16String(cp1250::ToUtf16(text)); }
std::string FromQString(const QString& text) { return cp1250::FromUtf16(text.toStdU16String()); }

}  // namespace

// Returns the previous responder, so a test can put it back; passing nullptr brings back the real
// dialog.
FolderDialogResponder* SetFolderDialogResponder(FolderDialogResponder* responder) {
  return std::exchange(folderResponder, responder);
}

bool BrowseForFolder(HWND owner, const std::string& title, std::string& folder) {
  if (folderResponder) return folderResponder->Answer(owner, title, folder);
  // A null owner, or one the window system does not know, leaves the dialog without a parent
  // widget.
  qt::Window* window = owner ? qt::WindowSystem::Get().Find(owner) : nullptr;
  QString chosen = QFileDialog::getExistingDirectory(window ? window->peer.data() : nullptr, ToQString(title),
                                                     ToQString(folder), QFileDialog::DontUseNativeDialog |
                                                                            QFileDialog::ShowDirsOnly);
  // An empty result means the dialog was cancelled, and folder keeps its starting value.
  if (chosen.isEmpty()) return false;
  folder = FromQString(chosen);
  return true;
}

}  // namespace platform

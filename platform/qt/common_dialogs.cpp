// The toolkit's colour and file dialogs and pop-up menus behind the common
// dialogs, with the responders that answer them in tests.
#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

#include <algorithm>

#include "platform/common_dialogs.h"
#include "platform/qt/file_list_texts.h"
#include "platform/qt/menu_pointer.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "platform/win/commdlg.h"
#include "platform/win/dialogs/dialog_manager.h"
#include "platform/win/dialogs/toolkit_dialogs.h"
#include "platform/win/popup_menu.h"

namespace platform {
namespace {

ColorDialogResponder* colorResponder = nullptr;
PopupMenuResponder* menuResponder = nullptr;

QString ToQString(const std::string& text) { return QString::fromStdU16String(cp1250::ToUtf16(text)); }
std::string FromQString(const QString& text) { return cp1250::FromUtf16(text.toStdU16String()); }

QWidget* PeerOf(HWND hwnd) {
  qt::Window* window = qt::WindowSystem::Get().Find(hwnd);
  return window ? window->peer.data() : nullptr;
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF ToColorRef(const QColor& c) {
  return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

// The patterns of a list such as "*.dft;*.dxf" or "*.dft *.dxf", in lower case.
QStringList PatternSet(const QString& list) {
  QStringList patterns = list.toLower().split(QRegularExpression("[;, ]"), Qt::SkipEmptyParts);
  patterns.sort();
  patterns.removeDuplicates();
  return patterns;
}

// "Risbe (*.dft *.dxf)" as the toolkit writes a filter for "Risbe" and
// "*.dft;*.dxf": the toolkit takes the patterns from the parentheses at the
// end. A description that ends in its own patterns already ("Slike(*.emf)")
// is shown as it stands, as Win32 shows every description.
QString NameFilter(const std::pair<std::string, std::string>& filter) {
  const QString description = ToQString(filter.first);
  const QString patterns = ToQString(filter.second).replace(';', ' ');
  const QRegularExpressionMatch own = QRegularExpression("\\(([^()]*)\\)\\s*$").match(description);
  if (own.hasMatch() && PatternSet(own.captured(1)) == PatternSet(patterns)) return description;
  return description + " (" + patterns + ")";
}

// The extensions the filters name ("*.dft;*.dxf" names dft and dxf).
QStringList FilterExtensions(const std::vector<std::pair<std::string, std::string>>& filters) {
  QStringList extensions;
  for (const auto& filter : filters) {
    for (const QString& pattern : ToQString(filter.second).split(';')) {
      const QString extension = pattern.trimmed().mid(2);
      const bool plain = !extension.contains('*') && !extension.contains('?');
      if (pattern.trimmed().startsWith(QStringLiteral("*.")) && plain) extensions << extension;
    }
  }
  return extensions;
}

// The program's panel goes right of the list of files, as high as the
// dialog and never narrower than it asks to be: the layout gives a widget
// without a size of its own no room at all. Shown through the layer, its
// windows count as visible and paint.
void EmbedPanel(QFileDialog& dialog, HWND host, SIZE size) {
  qt::Window* window = qt::WindowSystem::Get().Find(host);
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!window || !grid) return;
  const QSize without = dialog.sizeHint();
  QWidget* panel = qt::WindowSystem::Get().EnsurePeer(*window);
  panel->setParent(&dialog, Qt::Widget);
  panel->setMinimumSize(size.cx, size.cy);
  panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
  // The panel widens the dialog instead of narrowing the list of files.
  dialog.resize(without.width() + std::max(grid->horizontalSpacing(), 0) + static_cast<int>(size.cx),
                std::max(without.height(), dialog.sizeHint().height()));
  ShowWindow(host, SW_SHOWNA);
}

void FillMenu(QMenu& target, HMENU handle, UINT& chosen) {
  Menu* menu = MenuFromHandle(handle);
  if (!menu) return;
  for (const MenuItem& item : menu->items) {
    if (item.flags & MF_SEPARATOR) {
      target.addSeparator();
      continue;
    }
    QString label = ToQString(MenuItemLabel(item.text));
    std::string shortcut = MenuItemShortcut(item.text);
    if (!shortcut.empty()) label += '\t' + ToQString(shortcut);
    bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
    if (item.popup) {
      QMenu* sub = target.addMenu(label);
      qt::FollowPointerOver(*sub);
      sub->setEnabled(enabled);
      FillMenu(*sub, HandleOf(item.popup.get()), chosen);
      continue;
    }
    QAction* action = target.addAction(label);
    action->setEnabled(enabled);
    action->setCheckable((item.flags & MF_CHECKED) != 0);
    action->setChecked((item.flags & MF_CHECKED) != 0);
    UINT id = item.id;
    QObject::connect(action, &QAction::triggered, action, [&chosen, id] { chosen = id; });
  }
}

}  // namespace

ColorDialogResponder* SetColorDialogResponder(ColorDialogResponder* responder) {
  return std::exchange(colorResponder, responder);
}

PopupMenuResponder* SetPopupMenuResponder(PopupMenuResponder* responder) {
  return std::exchange(menuResponder, responder);
}

namespace dialogs {

bool RunToolkitColorDialog(HWND owner, const std::string& title, DWORD, COLORREF& color, COLORREF custom[16]) {
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQColor(custom[i]));
  QColorDialog dialog(ToQColor(color), PeerOf(owner));
  if (!title.empty()) dialog.setWindowTitle(ToQString(title));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  bool accepted = dialog.exec() == QDialog::Accepted;
  for (int i = 0; i < 16; ++i) custom[i] = ToColorRef(QColorDialog::customColor(i));
  if (accepted) color = ToColorRef(dialog.selectedColor());
  return accepted;
}

bool RunToolkitFileDialog(FileDialogRequest& request) {
  QFileDialog dialog(PeerOf(request.owner), ToQString(request.title), ToQString(request.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  qt::UseFileListTexts(dialog);
  bool save = request.kind == FileDialogRequest::Kind::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile
                          : ((request.flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
  QStringList filters;
  for (const auto& filter : request.filters) filters << NameFilter(filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(request.filterIndex - 1));
  }
  qt::FitFileListColumns(dialog, FilterExtensions(request.filters));
  if (!request.fileName.empty()) dialog.selectFile(ToQString(request.fileName));
  FileDialogExtension* extension = request.extension;
  if (extension && request.extensionHost) {
    EmbedPanel(dialog, request.extensionHost, extension->Size());
    QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog,
                     [extension](const QString& path) { extension->SelectionChanged(FromQString(path)); });
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [extension, filters](const QString& filter) {
      extension->TypeChanged(static_cast<int>(filters.indexOf(filter)) + 1);
    });
  }
  // The panel reads and sets the typed name in the dialog's own field.
  if (auto* field = dialog.findChild<QLineEdit*>("fileNameEdit")) {
    request.readTypedName = [field] { return FromQString(field->text()); };
    request.writeTypedName = [field](const std::string& text) { field->setText(ToQString(text)); };
  }
  bool accepted = dialog.exec() == QDialog::Accepted;
  request.readTypedName = nullptr;
  request.writeTypedName = nullptr;
  if (extension && request.extensionHost) {
    // The host window goes with the layer; the dialog must not delete it.
    ShowWindow(request.extensionHost, SW_HIDE);
    if (QWidget* panel = PeerOf(request.extensionHost)) panel->setParent(nullptr, Qt::Window);
  }
  if (!accepted) return false;
  for (const QString& file : dialog.selectedFiles()) request.chosen.push_back(FromQString(file));
  int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (index >= 0) request.filterIndex = index + 1;
  return true;
}

UINT RunToolkitPopupMenu(HMENU handle, HWND owner, POINT screen) {
  QMenu menu(PeerOf(owner));
  qt::FollowPointerOver(menu);
  UINT chosen = 0;
  FillMenu(menu, handle, chosen);
  menu.exec(QPoint(screen.x, screen.y));
  return chosen;
}

}  // namespace dialogs
}  // namespace platform

BOOL ChooseColor(CHOOSECOLOR* choose) {
  if (!choose) return FALSE;
  COLORREF custom[16] = {};
  if (choose->lpCustColors) std::copy(choose->lpCustColors, choose->lpCustColors + 16, custom);
  COLORREF color = (choose->Flags & CC_RGBINIT) ? choose->rgbResult : RGB(0, 0, 0);
  std::string title = choose->lpszTitle ? choose->lpszTitle : "";
  platform::dialogs::OwnerDisabled waiting(choose->hwndOwner);
  bool chosen = platform::colorResponder
                    ? platform::colorResponder->Answer(choose->hwndOwner, title, choose->Flags, color, custom)
                    : platform::dialogs::RunToolkitColorDialog(choose->hwndOwner, title, choose->Flags, color, custom);
  if (choose->lpCustColors) std::copy(custom, custom + 16, choose->lpCustColors);
  if (chosen) choose->rgbResult = color & 0x00FFFFFF;
  return chosen ? TRUE : FALSE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!platform::MenuFromHandle(menu)) return FALSE;
  if (owner && !(flags & TPM_NONOTIFY)) SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  if (owner && !IsWindow(owner)) return FALSE;
  POINT at{x, y};
  UINT chosen = platform::menuResponder ? platform::menuResponder->Choose(menu, owner, at)
                                        : platform::dialogs::RunToolkitPopupMenu(menu, owner, at);
  // A choice of a greyed item, or of no item of the menu, is no choice.
  if (chosen) {
    platform::MenuItemPlace place = platform::FindMenuCommand(*platform::MenuFromHandle(menu), chosen);
    if (!place.menu || (place.menu->items[static_cast<size_t>(place.position)].flags & (MF_GRAYED | MF_DISABLED))) {
      chosen = 0;
    }
  }
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && owner) PostMessage(owner, WM_COMMAND, chosen, 0);
  return chosen ? TRUE : FALSE;
}

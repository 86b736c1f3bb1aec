/*
 * Shows a Win32-style message box with the toolkit's QMessageBox, or hands it to a responder set
 * with SetMessageBoxResponder. The type's flags choose the buttons, the icon and the default
 * button, and the pressed button is mapped back to its Win32 id. The owner stays disabled while
 * the box is up.
 */
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <vector>

#include "platform/message_box.h"
#include "platform/qt/caption_fit.h"
#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "platform/win/dialogs/dialog_manager.h"

namespace {

// While set, every MessageBox call is answered by it and no box is shown.
platform::MessageBoxResponder* responder = nullptr;

QString FromCp1250(LPCSTR text) { return QString::fromStdU16String(cp1250::ToUtf16(text ? text : "")); }

struct Choice {
  int id;
  QMessageBox::StandardButton button;
};

// Buttons in Win32 order, which matters because the default-button index picks from this list.
std::vector<Choice> ChoicesOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, QMessageBox::Ok}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, QMessageBox::Abort}, {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}};
    case MB_YESNOCANCEL: return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}};
    case MB_YESNO: return {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}};
    case MB_RETRYCANCEL: return {{IDRETRY, QMessageBox::Retry}, {IDCANCEL, QMessageBox::Cancel}};
    default: return {{IDOK, QMessageBox::Ok}};
  }
}

QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// A message box at least as wide as its title shown whole in the window
// manager's frame, as Win32 makes its message boxes: the toolkit's box is
// as wide as its text and buttons only.
class TitledMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    // The box takes its size from its layout's least width when it shows.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid && !widened_) {
      const QMargins margins = grid->contentsMargins();
      const int least = platform::qt::WholeCaptionWidth(windowTitle(), windowFlags()) - margins.left() - margins.right();
      // A zero-height fixed spacer across every column of row 0 sets the least width; widened_
      // keeps a later show from adding another.
      grid->addItem(new QSpacerItem(least, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1, grid->columnCount());
      widened_ = true;
    }
    QMessageBox::showEvent(event);
  }

 private:
  bool widened_ = false;
};

}  // namespace

namespace platform {

// Returns the one it replaces, so a caller can put it back.
MessageBoxResponder* SetMessageBoxResponder(MessageBoxResponder* next) {
  MessageBoxResponder* previous = responder;
  responder = next;
  return previous;
}

}  // namespace platform

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // Held for the whole call, so the owner is disabled also while a responder answers.
  platform::dialogs::OwnerDisabled waiting(owner);
  if (responder) return responder->Answer(owner, text ? text : "", caption ? caption : "Error", type);
  platform::qt::Window* window = platform::qt::WindowSystem::Get().Find(owner);
  TitledMessageBox box(IconOf(type), caption ? FromCp1250(caption) : QStringLiteral("Error"), FromCp1250(text),
                       QMessageBox::NoButton, window ? window->peer.data() : nullptr);
  std::vector<Choice> choices = ChoicesOf(type);
  for (const Choice& choice : choices) box.addButton(choice.button);
  // MB_DEFBUTTON2 is 0x100, so shifting by 8 gives index 1, the second button; an index past the
  // buttons leaves the default to the toolkit.
  size_t defaultIndex = (type & MB_DEFMASK) >> 8;
  if (defaultIndex < choices.size()) box.setDefaultButton(choices[defaultIndex].button);
  box.exec();
  // When the box was closed without a button, no choice matches and the loops below decide.
  QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
  for (const Choice& choice : choices) {
    if (choice.button == pressed) return choice.id;
  }
  // Closed without a button: Cancel where there is one, else the only button.
  for (const Choice& choice : choices) {
    if (choice.id == IDCANCEL) return IDCANCEL;
  }
  // For example, MB_YESNO closed without a button gives IDCANCEL, though it has no Cancel button.
  return choices.size() == 1 ? choices.front().id : IDCANCEL;
}

// Hints: the toolkit's tool tip, with the text kept for ShownHint.
#include <QToolTip>

#include "platform/hint_window.h"
#include "platform/win/codepage.h"

namespace platform {
namespace {

std::string& Shown() {
  static std::string shown;
  return shown;
}

}  // namespace

void ShowHintWindow(POINT screen, const std::string& text) {
  if (text.empty()) {
    HideHintWindow();
    return;
  }
  Shown() = text;
  QToolTip::showText(QPoint(screen.x, screen.y), QString::fromStdU16String(cp1250::ToUtf16(text)));
}

void HideHintWindow() {
  if (Shown().empty()) return;
  Shown().clear();
  QToolTip::hideText();
}

const std::string& ShownHint() { return Shown(); }

}  // namespace platform

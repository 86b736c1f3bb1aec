#include "platform/qt/caption_fit.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

#include "platform/qt/peer_widget.h"
#include "platform/qt/window_system.h"
#include "platform/win/codepage.h"
#include "platform/win/winuser.h"

namespace platform::qt {
namespace {

QFontMetrics CaptionMetrics() {
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font);
}

// The room a title takes in the window manager's title bar. Its font is
// the desktop's, often larger than the toolkit's: the title is reckoned a
// third wider than in the toolkit's bold font, so that a title the window
// manager would cut in its middle is cut at its end here first.
int TitleWidth(const QFontMetrics& metrics, const QString& title) {
  return metrics.horizontalAdvance(title) * 4 / 3;
}

// What one end of the title bar takes: the frame's edge and the boxes there
// (the window's icon on the left, close, maximise and minimise on the
// right), the wider end counted at both, as the title is centred. Without
// the flags that name them the window manager shows all of its boxes.
int EndWidth(Qt::WindowFlags flags) {
  constexpr int kEdge = 5;
  const int box = GetSystemMetrics(SM_CYCAPTION) - 3;
  int right = 3, left = 1;
  if (flags & Qt::CustomizeWindowHint) {
    right = ((flags & Qt::WindowCloseButtonHint) ? 1 : 0) + ((flags & Qt::WindowMaximizeButtonHint) ? 1 : 0) +
            ((flags & Qt::WindowMinimizeButtonHint) ? 1 : 0);
    left = (flags & Qt::WindowSystemMenuHint) ? 1 : 0;
  }
  return std::max(left, right) * box + kEdge;
}

bool HasTitleBar(Qt::WindowFlags flags) {
  return !(flags & Qt::FramelessWindowHint) && (!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowTitleHint));
}

}  // namespace

int WholeCaptionWidth(const QString& title, Qt::WindowFlags flags) {
  return TitleWidth(CaptionMetrics(), title) + 2 * EndWidth(flags);
}

QString FittedCaption(const QString& title, int width, Qt::WindowFlags flags) {
  if (!HasTitleBar(flags)) return title;
  const QFontMetrics metrics = CaptionMetrics();
  const int room = width - 2 * EndWidth(flags);
  const auto fits = [&metrics, room](const QString& shown) { return TitleWidth(metrics, shown) <= room; };
  // A title that names a file by its path keeps the file's name: the
  // folders before it give way first ("../blo...\pohistvo.DFT"), then the
  // name is cut at its end.
  const qsizetype name = std::max(title.lastIndexOf('/'), title.lastIndexOf('\\'));
  if (fits(title) || name < 0 || name + 1 >= title.size()) return CutAtEnd(title, fits);
  const QString tail = title.mid(name);
  const QString folders = CutAtEnd(title.left(name), [&](const QString& shown) { return fits(shown + tail); });
  if (fits(folders + tail)) return folders + tail;
  return CutAtEnd(title.mid(name + 1), fits);
}

void ShowCaption(Window& window) {
  if (!window.peer || window.IsChild()) return;
  const QString title = QString::fromStdU16String(cp1250::ToUtf16(window.text));
  window.peer->setWindowTitle(FittedCaption(title, window.peer->width(), window.peer->windowFlags()));
}

}  // namespace platform::qt

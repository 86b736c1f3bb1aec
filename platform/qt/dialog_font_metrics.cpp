// The dialog base units of a template's font, measured by the toolkit.

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <cmath>

#include "platform/win/codepage.h"
#include "platform/win/dialog_template.h"

namespace platform {

DialogBaseUnits MeasureDialogFont(const DialogFont& font) {
  QFont qfont(QString::fromStdString(cp1250::ToUtf8(font.face)));
  // Points at 96 pixels per inch, as the dialogs were laid out.
  qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize * 96.0 / 72.0))));
  if (font.weight > 0) qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
  qfont.setItalic(font.italic != 0);
  const QFontMetrics metrics(qfont);
  // The average width of the Latin letters, rounded as the dialog manager does.
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return DialogBaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

}  // namespace platform

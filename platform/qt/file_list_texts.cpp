#include "platform/qt/file_list_texts.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

namespace platform::qt {
namespace {

enum Column { kName = 0, kSize = 1, kKind = 2, kModified = 3 };

// The plural of "bajt" that goes with n.
const char16_t* BytesWord(qint64 n) {
  switch (n % 100) {
    case 1: return u"bajt";
    case 2: return u"bajta";
    case 3:
    case 4: return u"bajti";
    default: return u"bajtov";
  }
}

}  // namespace

QString FileSizeText(qint64 bytes) {
  if (bytes < 1024) return QString::number(bytes) + u' ' + QString::fromUtf16(BytesWord(bytes));
  static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes) / 1024;
  size_t unit = 0;
  // QString::number writes the decimal point whatever the locale. The unit
  // is chosen by the number as written, so that what rounds up to 1024
  // reads as 1.00 of the next unit.
  QString number = QString::number(value, 'f', 2);
  while (number.toDouble() >= 1024 && unit + 1 < std::size(kUnits)) {
    value /= 1024;
    ++unit;
    number = QString::number(value, 'f', 2);
  }
  return number + u' ' + QString::fromLatin1(kUnits[unit]);
}

QVariant FileListTexts::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || !files || index.column() == kName) return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  const QFileInfo info = files->fileInfo(source);
  switch (index.column()) {
    case kSize: return info.isDir() ? QString() : FileSizeText(files->size(source));
    case kKind: {
      if (info.isDir()) return QStringLiteral("Mapa");
      const QString extension = info.suffix().toUpper();
      return extension.isEmpty() ? QStringLiteral("Datoteka") : QStringLiteral("Datoteka ") + extension;
    }
    case kModified: {
      const QDateTime when = files->lastModified(source);
      if (!when.isValid()) return QString();
      const QDate day = when.date();
      const QTime time = when.time();
      return QStringLiteral("%1. %2. %3 %4:%5")
          .arg(day.day())
          .arg(day.month())
          .arg(day.year())
          .arg(time.hour(), 2, 10, QLatin1Char('0'))
          .arg(time.minute(), 2, 10, QLatin1Char('0'));
    }
    default: return QIdentityProxyModel::data(index, role);
  }
}

void UseFileListTexts(QFileDialog& dialog) { dialog.setProxyModel(new FileListTexts(&dialog)); }

}  // namespace platform::qt

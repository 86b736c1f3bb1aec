#include "platform/qt/file_list_texts.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>
#include <cmath>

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

QString FileKindText(const QString& suffix) {
  const QString extension = suffix.toUpper();
  return extension.isEmpty() ? QStringLiteral("Datoteka") : QStringLiteral("Datoteka ") + extension;
}

QString FileDateText(const QDateTime& when) {
  const QDate day = when.date();
  const QTime time = when.time();
  return QStringLiteral("%1. %2. %3 %4:%5")
      .arg(day.day())
      .arg(day.month())
      .arg(day.year())
      .arg(time.hour(), 2, 10, QLatin1Char('0'))
      .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// The width a cell of the view needs to show text whole.
int CellWidth(const QAbstractItemView& view, const QString& text) {
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.font = view.font();
  option.fontMetrics = QFontMetrics(view.font());
  option.features = QStyleOptionViewItem::HasDisplay;
  option.text = text;
  return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

// Once the dialog is laid out for its showing, the list's columns are made
// to show whole: the dialog widens as far as the screen lets it, and only
// then the name column narrows, down to what an "8.3" name of wide letters
// needs.
class ColumnsInView : public QObject {
 public:
  ColumnsInView(QTreeView& view, QObject* parent) : QObject(parent), view_(view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == parent()) Fit(*static_cast<QWidget*>(watched));
    return false;
  }

 private:
  void Fit(QWidget& dialog) {
    // A vertical scroll bar that comes with more files takes room too.
    const int bar = view_.verticalScrollBar()->isVisible()
                        ? 0
                        : view_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view_);
    int missing = view_.header()->length() - (view_.viewport()->width() - bar);
    if (missing <= 0) return;
    const QRect screen = dialog.screen() ? dialog.screen()->availableGeometry() : QRect();
    const int wider = std::clamp(missing, 0, std::max(screen.width() - dialog.frameGeometry().width(), 0));
    if (wider > 0) {
      dialog.resize(dialog.width() + wider, dialog.height());
      if (QLayout* layout = dialog.layout()) layout->activate();
      missing -= wider;
    }
    if (missing <= 0) return;
    QHeaderView* header = view_.header();
    const int least = CellWidth(view_, QStringLiteral("WWWWWWWW.WWW")) +
                      view_.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view_);
    header->resizeSection(kName, std::max(least, header->sectionSize(kName) - missing));
  }

  QTreeView& view_;
};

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
    case kKind: return info.isDir() ? QStringLiteral("Mapa") : FileKindText(info.suffix());
    case kModified: {
      const QDateTime when = files->lastModified(source);
      return when.isValid() ? FileDateText(when) : QString();
    }
    default: return QIdentityProxyModel::data(index, role);
  }
}

void UseFileListTexts(QFileDialog& dialog) { dialog.setProxyModel(new FileListTexts(&dialog)); }

void FitFileListColumns(QFileDialog& dialog, const QStringList& extensions) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  // The widest texts each column writes, not the rows of the folder shown,
  // which may be thousands. Sizes: the most bytes and the most of each unit.
  QStringList sizes{FileSizeText(1023)};
  for (int unit = 1; unit <= 4; ++unit)
    sizes << FileSizeText(static_cast<qint64>(std::ceil(1023.99 * std::pow(1024.0, unit))));
  // Any three-letter extension, and those of the dialog's filters.
  QStringList kinds{QStringLiteral("Mapa"), FileKindText(QString()), FileKindText(QStringLiteral("WWW"))};
  for (const QString& extension : extensions) kinds << FileKindText(extension);
  const QStringList dates{FileDateText(QDateTime(QDate(2026, 12, 28), QTime(23, 59)))};

  QHeaderView* header = view->header();
  const std::pair<Column, const QStringList*> columns[] = {{kSize, &sizes}, {kKind, &kinds}, {kModified, &dates}};
  for (const auto& [column, texts] : columns) {
    // The header's title whole too.
    int width = std::max(header->sectionSize(column), header->sectionSizeHint(column));
    for (const QString& text : *texts) width = std::max(width, CellWidth(*view, text));
    header->resizeSection(column, width);
  }
  dialog.installEventFilter(new ColumnsInView(*view, &dialog));
}

}  // namespace platform::qt

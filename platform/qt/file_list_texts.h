#pragma once
// The list of a file dialog in the program's language, whatever the
// process's locale: sizes, kinds and dates written here instead of by the
// toolkit, numbers with the decimal point. Private to platform/qt.

#include <QIdentityProxyModel>
#include <QString>
#include <QStringList>

class QFileDialog;

namespace platform::qt {

// "1 bajt", "2 bajta", "3 bajti", "5 bajtov"; from 1024 up "8.79 KiB" ...
QString FileSizeText(qint64 bytes);

class FileListTexts : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

// Puts the dialog's list behind FileListTexts.
void UseFileListTexts(QFileDialog& dialog);

// Widens the list's size, kind and date columns so that the widest texts
// FileListTexts writes, and their headers, show whole in the list's font;
// the kinds of the files of the given extensions too. A column already
// wider stays so. When the dialog shows, all columns are made to fit the
// list: the dialog widens, as far as the screen allows, or else the name
// column narrows.
void FitFileListColumns(QFileDialog& dialog, const QStringList& extensions);

}  // namespace platform::qt
